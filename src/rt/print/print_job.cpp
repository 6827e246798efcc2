/*
 * Collects display objects as pages of one in-memory PDF and passes it to a print sink. start
 * picks the sink and opens a cairo surface that writes into a string, addPage draws a page and
 * records its texts, and send closes the surface and submits the result. started_ guards the
 * sequence: outside a running job addPage and send do nothing.
 */
#include "rt/print/print_job.hpp"

#include <cairo-pdf.h>

#include <stdexcept>

#include "rt/display/display.hpp"
#include "rt/render/cairo_util.hpp"
#include "rt/render/painter.hpp"

namespace rt {

using namespace render_detail;

namespace {

std::shared_ptr<PrintSink>& sinkSlot() {
  static std::shared_ptr<PrintSink> sink;
  return sink;
}

// cairo calls this as it produces output, up to and including the finish of the surface, so the
// string behind closure must stay alive and in place until then.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A hidden object ends the walk for its whole subtree. Children are visited in list order, which
// gives the texts their order.
void collectTexts(const DisplayObject& obj, std::vector<std::string>& out) {
  if (!obj.visible()) return;
  if (auto* field = dynamic_cast<const TextField*>(&obj)) {
    out.push_back(field->text());
    return;
  }
  if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&obj))
    for (const auto& child : box->children()) collectTexts(*child, out);
}

}  // namespace

void setPrintSink(std::shared_ptr<PrintSink> sink) { sinkSlot() = std::move(sink); }

std::shared_ptr<PrintSink> printSink() {
  if (!sinkSlot()) sinkSlot() = systemPrintSink();
  return sinkSlot();
}

// Members are destroyed in reverse order: context, surface, then bytes. A surface dropped
// unfinished still writes its end through appendTo, so bytes has to outlive it.
struct PrintJob::Pdf {
  std::string bytes;
  SurfacePtr surface;
  ContextPtr cr;
};

// Defined here because the unique_ptr member needs the complete Pdf type.
PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

bool PrintJob::start(const std::string& title) {
  if (started_) return true;
  // The job holds its own reference, so a later setPrintSink affects new jobs only.
  sink_ = printSink();
  if (!sink_ || !sink_->begin(title)) {
    sink_.reset();
    return false;
  }
  document_ = {};
  document_.title = title;
  pdf_ = std::make_unique<Pdf>();
  pdf_->surface.reset(
      cairo_pdf_surface_create_for_stream(appendTo, &pdf_->bytes, sink_->paperWidth(), sink_->paperHeight()));
  if (cairo_surface_status(pdf_->surface.get()) != CAIRO_STATUS_SUCCESS) {
    pdf_.reset();
    sink_.reset();
    return false;
  }
  if (!title.empty()) cairo_pdf_surface_set_metadata(pdf_->surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  pdf_->cr.reset(cairo_create(pdf_->surface.get()));
  started_ = true;
  return true;
}

// The margin comes off both sides: with the default sink 595.28 - 2 * 36 = 523.28 points.
double PrintJob::pageWidth() const { return started_ ? sink_->paperWidth() - 2 * sink_->margin() : 0; }
double PrintJob::pageHeight() const { return started_ ? sink_->paperHeight() - 2 * sink_->margin() : 0; }
std::size_t PrintJob::pageCount() const { return document_.pageTexts.size(); }

void PrintJob::addPage(const DisplayObject& page) {
  if (!started_) return;
  const double m = sink_->margin();
  // Only the page's scale is used; the translation is the margin, which puts its origin at the
  // corner of the printable area.
  const Matrix place{page.scaleX(), 0, 0, page.scaleY(), m, m};
  cairo_t* cr = pdf_->cr.get();
  {
    Painter painter(cr, {Rect{0, 0, sink_->paperWidth(), sink_->paperHeight()}}, {});
    painter.drawContent(page, place, 1.0);
  }
  cairo_show_page(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("print page could not be drawn");
  std::vector<std::string> texts;
  // The page is drawn whether or not it shows on screen; its hidden parts are not.
  if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&page))
    for (const auto& child : box->children()) collectTexts(*child, texts);
  // Added even when the page has no texts, since pageCount and the empty-document check in send
  // count these lists.
  document_.pageTexts.push_back(std::move(texts));
}

bool PrintJob::send() {
  if (!started_) return false;
  // Cleared first, so the job is over whatever the outcome and a second send returns false.
  started_ = false;
  pdf_->cr.reset();
  // Finishing writes the rest of the PDF into bytes, so it must come before both the status check
  // and the move of bytes below.
  cairo_surface_finish(pdf_->surface.get());
  const bool ok = cairo_surface_status(pdf_->surface.get()) == CAIRO_STATUS_SUCCESS && !document_.pageTexts.empty();
  pdf_->surface.reset();
  document_.pdf = std::move(pdf_->bytes);
  pdf_.reset();
  auto sink = std::move(sink_);
  return ok && sink->submit(document_);
}

}  // namespace rt
