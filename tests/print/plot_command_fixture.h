// `lindram plot` as the program runs it, through the staged driver, in the tree's drive C: as the
// current folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/plot_command.h"
#include "platform/win/host_text_conversion.h"
#include "tests/print/print_fixture.h"

namespace lindram::test {

class Plot_Command_Fixture : public Print_Fixture {
 protected:
  Plot_Command_Fixture() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(tree_root());
    unsetenv("TARVO_ENGINE_TRACE");
  }
  ~Plot_Command_Fixture() override { std::filesystem::current_path(m_previous); }

  // Plots the drawing with the configuration, each written to the tree's C: first; without them,
  // as the command line leaves them out. What the plot said is in `out` and `errors`.
  int run(std::optional<std::string> configuration, std::optional<std::string> drawing) {
    host::Plot_Options options;
    options.driver = win::wide_text(tree.driver_path());
    options.progress = host::Progress_Display::never;
    if (configuration) {
      write("saved.cfg", *configuration);
      options.configuration = tree_root() / "saved.cfg";
    }
    if (drawing) {
      write("sheet.drw", *drawing);
      options.drawing = tree_root() / "sheet.drw";
    }
    out.str("");
    errors.str("");
    return host::plot(options, out, errors);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(tree_root() / name) << text;
  }

  std::ostringstream out;
  std::ostringstream errors;

 private:
  std::filesystem::path m_previous;
};

}  // namespace lindram::test
