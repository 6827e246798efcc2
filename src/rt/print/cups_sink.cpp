// The system's print sink: the CUPS default destination, fed one PDF per job.
#include "rt/print/print_job.hpp"

#ifdef RT_HAVE_CUPS
#include <cups/cups.h>
#endif

#include <cstdio>

namespace rt {

namespace {

#ifdef RT_HAVE_CUPS
// begin looks the default destination up afresh for each job and keeps its name for submit. When
// there is none the name stays empty, begin reports false and submit refuses.
class CupsSink : public PrintSink {
 public:
  bool begin(const std::string&) override {
    destination_ = defaultDestination();
    return !destination_.empty();
  }

  bool submit(const PrintDocument& document) override {
    if (destination_.empty()) return false;
    const std::string title = document.title.empty() ? "document" : document.title;
    // Job ids are positive; 0 means CUPS could not create the job.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination_.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return report("the print job could not be created");
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, destination_.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
      // The job already exists at this point, so it is cancelled rather than left waiting without
      // a document.
      cupsCancelJob2(CUPS_HTTP_DEFAULT, destination_.c_str(), job, 0);
      return report("the print document could not be started");
    }
    const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.pdf.data(), document.pdf.size()) ==
                         HTTP_STATUS_CONTINUE;
    // Finished in a statement of its own, so that a failed write does not skip it: the request
    // opened by cupsStartDocument has to be ended either way.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, destination_.c_str()) == IPP_STATUS_OK;
    return written && finished ? true : report("the printer refused the document");
  }

 private:
  static std::string defaultDestination() {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::string name;
    // Null name and instance ask for the default destination. The name is copied before
    // cupsFreeDests releases the list it points into.
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, dests)) name = d->name;
    cupsFreeDests(n, dests);
    return name;
  }
  static bool report(const char* what) {
    std::fprintf(stderr, "print: %s: %s\n", what, cupsLastErrorString());
    return false;
  }
  std::string destination_;
};
#else
// Without CUPS begin refuses, so PrintJob::start fails before any PDF is made.
class CupsSink : public PrintSink {
 public:
  bool begin(const std::string&) override { return false; }
  bool submit(const PrintDocument&) override { return false; }
};
#endif

}  // namespace

std::shared_ptr<PrintSink> systemPrintSink() { return std::make_shared<CupsSink>(); }

}  // namespace rt
