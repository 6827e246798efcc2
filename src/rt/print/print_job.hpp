#pragma once
// Printing display objects: a job lays pages out on the sink's paper, draws them with cairo into
// one PDF and hands it to a print sink. The system's sink is the CUPS print service (its default
// destination); tests and other hosts put their own sink in with setPrintSink.
//
// A job that cannot start (no print service, no printer, cancelled) reports false from start and
// nothing else happens: pages added to it are dropped and send does nothing.
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

// A finished document as it goes to the printer.
struct PrintDocument {
  std::string title;
  std::string pdf;                                  // every page, drawn into one PDF
  std::vector<std::vector<std::string>> pageTexts;  // per page: its visible text fields' texts, in drawing order
};

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  // Whether a job can start now.
  virtual bool begin(const std::string& title) = 0;
  // Hands the document to the printer; false when it was refused.
  virtual bool submit(const PrintDocument& document) = 0;
  // The printable area in points (1/72 inch) and the paper around it.
  virtual double paperWidth() const { return 595.28; }  // A4
  virtual double paperHeight() const { return 841.89; }
  virtual double margin() const { return 36; }
};

// The system's print service, CUPS; without CUPS in the build every job fails to start.
std::shared_ptr<PrintSink> systemPrintSink();
// The sink new jobs use; null puts the system's back.
void setPrintSink(std::shared_ptr<PrintSink> sink);
std::shared_ptr<PrintSink> printSink();

class PrintJob {
 public:
  PrintJob();
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  bool start(const std::string& title = "");
  bool started() const { return started_; }
  // The printable area in points; 0 before start.
  double pageWidth() const;
  double pageHeight() const;
  // Draws the object as a page of its own, at its own scale, from the page's top-left corner
  // (its position and rotation are left out). Throws std::runtime_error when the page cannot be drawn.
  void addPage(const DisplayObject& page);
  std::size_t pageCount() const;
  // Ends the document and hands it to the sink; false when nothing was sent.
  bool send();

 private:
  struct Pdf;
  std::shared_ptr<PrintSink> sink_;
  std::unique_ptr<Pdf> pdf_;
  PrintDocument document_;
  bool started_ = false;
};

}  // namespace rt
