// The plot's output as the host runs it: one stream for the whole plot (every page and copy),
// opened before any page is drawn, so that a plot file or port that cannot be opened stops the
// plot with nothing drawn or sent; handed to the driver's output channel through the
// definition's Lindram shoebox. A plot file is replaced whole: the plot goes into a new file,
// renamed over the plot file or copied into it (zr_plot_output.h says which) only when the whole
// plot has succeeded (commit), and which a failure or a cancel removes (discard), so that the
// plot file holds its earlier plot, never a partial one. Ports, standard output and names that
// are devices or pipes take the data as it comes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/input_file.h"

class ZR_Plot_Output;
class ZR_Plotter_Definition;

namespace lindram::host {

// A file the plot reads, and what it is to the plot ("the drawing", ...).
struct Plot_Input_File {
  std::string what;
  std::string path;
  // The file as it was read, where the reader recorded it; else `path` is looked at.
  std::optional<File_Identity> identity;
};

class Host_Plot_Output {
 public:
  // Makes the stream of the definition's destination and puts it in the definition's shoebox.
  explicit Host_Plot_Output(ZR_Plotter_Definition& definition);
  Host_Plot_Output(const Host_Plot_Output&) = delete;
  Host_Plot_Output& operator=(const Host_Plot_Output&) = delete;
  // Takes the stream out of the shoebox again and closes it; a plot never committed leaves the
  // plot file as it was.
  ~Host_Plot_Output();

  // Empty when the destination is none of the plot's inputs, else which it is: the plot would
  // write over what it reads. Asked before open().
  std::string refuse_inputs(const std::vector<Plot_Input_File>& inputs) const;
  // Empty when the destination opened, else why not, naming it. A definition that names no
  // destination opens nothing here; its output channel reports that.
  std::string open();
  // Empty when everything was written, else what could not be.
  std::string close();
  // After the whole plot succeeded: empty when it is in the plot file's place, else why not, and
  // whether the plot file was damaged on the way.
  std::string commit();
  // After a failure or a cancel (`what`): drops the stream and what it wrote to a file, and says
  // what became of the plot and of the plot file, given the pages that had been printed whole.
  std::string discard(const char* what, int pages_printed, int page_count);

 private:
  std::string name() const;

  ZR_Plotter_Definition& m_definition;
  std::shared_ptr<ZR_Plot_Output> m_output;
};

}  // namespace lindram::host
