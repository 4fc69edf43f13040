// Writes the results report of the given run documents to a file, for the
// browser test and by hand:
//
//   render_report [--view=auto|side|history|fleet] OUT.html LABEL FILE.json [LABEL FILE.json ...]
//
// LABEL says where the run came from ("#12", a file's name). Status 0 when
// written, 2 for a bad command line, 1 when a file cannot be read, parsed
// or written.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "benchmark/report/html_report.h"

int main(int argc, char** argv) {
  using pacemeter::benchmark::ReportView;
  ReportView view = ReportView::kAuto;
  int first = 1;
  if (argc > 1 && std::strncmp(argv[1], "--view=", 7) == 0) {
    const std::string name = argv[1] + 7;
    if (name == "side")
      view = ReportView::kSideBySide;
    else if (name == "history")
      view = ReportView::kHistory;
    else if (name == "fleet")
      view = ReportView::kFleet;
    else if (name != "auto")
      first = -1;
    ++first;
  }
  if (first < 0 || argc - first < 3 || (argc - first) % 2 != 1) {
    std::fprintf(stderr,
                 "usage: %s [--view=auto|side|history|fleet] OUT.html LABEL FILE.json "
                 "[LABEL FILE.json ...]\n",
                 argv[0]);
    return 2;
  }
  try {
    std::vector<pacemeter::benchmark::ReportRun> runs;
    for (int i = first + 1; i < argc; i += 2) {
      std::ifstream in(argv[i + 1], std::ios::binary);
      if (!in)
        throw std::runtime_error(std::string("cannot read ") + argv[i + 1]);
      std::ostringstream text;
      text << in.rdbuf();
      runs.push_back({argv[i], pacemeter::benchmark::ReadRunDocument(
                                   pacemeter::benchmark::ParseRunJson(text.str()))});
    }
    std::ofstream out(argv[first], std::ios::binary | std::ios::trunc);
    out << pacemeter::benchmark::RenderHtmlReport(runs, view);
    out.close();
    if (!out)
      throw std::runtime_error(std::string("cannot write ") + argv[first]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "render_report: %s\n", error.what());
    return 1;
  }
  return 0;
}
