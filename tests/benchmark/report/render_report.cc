// Writes the results report of the given run documents to a file, for the
// browser test and by hand:
//
//   render_report OUT.html LABEL FILE.json [LABEL FILE.json ...]
//
// Status 0 when written, 2 for a bad command line, 1 when a file cannot be
// read, parsed or written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "benchmark/report/html_report.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s OUT.html LABEL FILE.json [LABEL FILE.json ...]\n", argv[0]);
    return 2;
  }
  try {
    std::vector<pacemeter::benchmark::ReportRun> runs;
    for (int i = 2; i < argc; i += 2) {
      std::ifstream in(argv[i + 1], std::ios::binary);
      if (!in)
        throw std::runtime_error(std::string("cannot read ") + argv[i + 1]);
      std::ostringstream text;
      text << in.rdbuf();
      runs.push_back({argv[i], pacemeter::benchmark::ReadRunDocument(
                                   pacemeter::benchmark::ParseRunJson(text.str()))});
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << pacemeter::benchmark::RenderHtmlReport(runs);
    out.close();
    if (!out)
      throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "render_report: %s\n", error.what());
    return 1;
  }
  return 0;
}
