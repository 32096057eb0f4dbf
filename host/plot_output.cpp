/*
 * Holds the driver-side output stream for one plot. The constructor builds it from the definition
 * in replaced_whole mode and puts it in the definition's Lindram shoebox, where the driver's
 * output channel finds it; the destructor takes it out and closes it. Each step returns an empty
 * string on success, else a sentence naming the destination, leaving the caller to print and
 * choose an exit code. discard turns the stream's state after a failure or cancel into one message
 * about the plot and the plot file.
 */
#include "host/plot_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/shown_text.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plot_output.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_shoebox.h"

namespace lindram::host {

namespace {

// A definition without a shoebox or a Lindram shoebox is passed over silently; the destructor uses
// the same path with nullptr to take the stream out.
void put_in_shoebox(const ZR_Plotter_Definition& definition,
                    std::shared_ptr<ZR_Plot_Output> output) {
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram = shoebox->get_lindram_shoebox()) {
      lindram->set_plot_output(std::move(output));
    }
  }
}

// 1 gives "1 page", 0 or 2 give "0 pages" or "2 pages".
std::string pages(int count) { return std::to_string(count) + (count == 1 ? " page" : " pages"); }

}  // namespace

Host_Plot_Output::Host_Plot_Output(ZR_Plotter_Definition& definition)
    : m_definition(definition),
      m_output(ZR_Plot_Output::of_definition(definition, ZR_Plot_Output::Writing::replaced_whole)) {
  put_in_shoebox(m_definition, m_output);
}

// The shoebox gives up its reference before the stream is closed.
Host_Plot_Output::~Host_Plot_Output() {
  put_in_shoebox(m_definition, nullptr);
  m_output->close();
}

std::string Host_Plot_Output::name() const {
  std::string name =
      (m_output->kind() == ZR_Plot_Output::Kind::plot_file ? "the plot file " : "port ") +
      shown_text(m_output->destination().to_utf8());
  // The path is added only when the stream has one, e.g. a port name followed by the file it
  // stands for.
  if (!m_output->path().empty()) name += " (" + shown_text(m_output->path()) + ")";
  return name;
}

std::string Host_Plot_Output::refuse_inputs(const std::vector<Plot_Input_File>& inputs) const {
  struct stat output {};
  const bool standard_output = m_output->destination().to_utf8() == "-";
  // Standard output is looked at through its open descriptor; a destination that does not exist
  // yet, or has no path, cannot be an input, so nothing is refused.
  if (standard_output
          ? ::fstat(STDOUT_FILENO, &output) != 0
          : m_output->path().empty() || ::stat(m_output->path().c_str(), &output) != 0) {
    return {};  // nothing there yet
  }
  const File_Identity written{output.st_dev, output.st_ino};
  for (const Plot_Input_File& input : inputs) {
    struct stat status {};
    // An input with a recorded identity is compared as read; otherwise its path is looked at now,
    // and a path that cannot be looked at never matches.
    if (input.identity ? *input.identity == written
                       : ::stat(input.path.c_str(), &status) == 0 &&
                             File_Identity{status.st_dev, status.st_ino} == written) {
      return "cannot plot to " + name() + ": it is " + input.what + " " + shown_text(input.path) +
             ", which this plot reads";
    }
  }
  return {};
}

std::string Host_Plot_Output::open() {
  // A definition naming no destination counts as opened here.
  if (m_output->destination().empty() || m_output->open()) return {};
  return "cannot open " + name() + ": " + m_output->failure();
}

std::string Host_Plot_Output::close() {
  if (m_output->close()) return {};
  return "the printer data could not all be written to " + name() + ": " + m_output->failure();
}

std::string Host_Plot_Output::commit() {
  if (m_output->commit()) return {};
  // A damaged plot file is reported ahead of the general reason.
  if (m_output->damaged()) {
    return name() + " is damaged: copying this plot into it failed part way (" +
           m_output->failure() + ")";
  }
  return "the printer data could not be put in place as " + name() + ": " + m_output->failure();
}

std::string Host_Plot_Output::discard(const char* what, int pages_printed, int page_count) {
  // Read before discard is called.
  const bool opened = m_output->opened();
  const bool removed = m_output->discard();
  // Five pages with two printed whole give "2 of 5 printed"; none gives "nothing printed".
  const std::string before = pages_printed > 0 ? std::to_string(pages_printed) + " of " +
                                                     std::to_string(page_count) + " printed"
                                               : "nothing printed";
  const std::string after = std::string("after the ") + what + ", ";
  // When the plot file is damaged, the new file holding the whole plot is kept and named, whatever
  // discard returned.
  if (m_output->damaged()) {
    return after + "this plot is whole in " + shown_text(m_output->new_file()) +
           ", to be copied into " + name() + " by hand";
  }
  // Only a plot written into a new file can leave the plot file untouched, so these cases describe
  // the plot file first, then the new file.
  if (opened && m_output->in_new_file()) {
    std::string plot_file;
    switch (m_output->plot_file()) {
      case ZR_Plot_Output::Plot_File::there:
        plot_file = m_output->replaces_a_file() ? name() + " keeps what it held before"
                                                : "nothing was written to " + name();
        break;
      case ZR_Plot_Output::Plot_File::gone:
        plot_file = m_output->replaces_a_file() ? name() + " was removed meanwhile"
                                                : "nothing was written to " + name();
        break;
      case ZR_Plot_Output::Plot_File::folder_gone:
        plot_file = "the folder of " + name() + " is gone";
        // Without a copy in, the new file lay in the folder that is gone, so there is nothing left
        // to report removed.
        if (!m_output->copied_in()) return after + plot_file + ", and this plot's new file with it";
        break;
    }
    if (removed) {
      return after + plot_file + ": this plot's new file was removed (" + before + " before it)";
    }
    return after + plot_file + ", but this plot's new file " + shown_text(m_output->new_file()) +
           " could not be removed (" + m_output->failure() + ")";
  }
  if (removed) return after + name() + " was removed (" + before + " before it)";
  // A stream never opened, or one that sent nothing before any page was printed whole, leaves the
  // destination untouched.
  if (!opened || (!m_output->sent() && pages_printed == 0)) {
    return std::string("nothing was sent to ") + name();
  }
  // Data streamed to a port or device cannot be taken back, so the pages printed whole are
  // reported as delivered.
  return std::string("before the ") + what + ", " + pages(pages_printed) + " of " +
         std::to_string(page_count) + " had gone to " + name() + " whole";
}

}  // namespace lindram::host
