/*
 * Runs one plot from the command line. It reads and checks the drawing and the saved
 * configuration, or builds the built-in sample pair, before any driver is loaded. It then loads
 * the driver, configures a session and takes the resolution and page window from the configured
 * definition. The output is checked against the files read and opened, then plot_pages drives the
 * device: a draw callback renders each page and a page_ended callback counts the pages printed
 * whole. A thrown failure, a reported write failure, a failed close or a cancel discards the
 * output; only a run with none of these commits it.
 */
#include "host/plot_command.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "host/drawing_file.h"
#include "host/driver_library.h"
#include "host/error_report.h"
#include "host/host_configuration.h"
#include "host/host_text_utf8.h"
#include "host/interrupt_progress.h"
#include "host/plot_job.h"
#include "host/plot_output.h"
#include "host/plot_page.h"
#include "host/plot_session.h"
#include "host/progress_line.h"
#include "host/renderer_front_end.h"
#include "host/sample_plot.h"
#include "host/shown_text.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_progress.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/text_encoding.h"
#include "platform/win/user_agent.h"

namespace lindram::host {

namespace {

// Made absolute against the current folder in read_input and written into the built-in
// configuration as its output file.
constexpr const char* sample_output_name = "lindram-sample.pwg";

// Follows configuration, resolution-colour-memory configuration and current settings; any missing
// link gives 0.0 instead of throwing.
double resolution_of(const ZR_Plotter_Definition& definition) {
  const auto configuration = definition.get_plotter_configuration();
  const auto rcm = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  const auto settings = rcm ? rcm->get_current_settings() : nullptr;
  return settings ? static_cast<double>(settings->get_resolution().x) : 0.0;
}

// Wording for messages: a port by its target, a file by its Linux path when to_linux_path converts
// it, else by the target text as saved.
std::string destination_of(const Host_Configuration& saved) {
  if (!saved.output) return "the configured port";
  const Output& output = saved.output->value;
  if (output.kind == Output_Kind::port) return "port " + utf8_of(output.target);
  const auto file = win::to_linux_path(win::wide_text(output.target));
  return file ? *file : utf8_of(output.target);
}

// The drawing and the configuration are read and checked whole before the driver is loaded, so
// that bad input sends nothing.
struct Plot_Input {
  Host_Configuration saved;
  std::string configuration_name;
  Drawing drawing;
  host_string document_name;
  // The files read, which the plot must not write over.
  std::vector<Plot_Input_File> files;
};

// The configuration, the drawing and each picture the drawing names, the pictures as the drawing
// file reader found them.
std::vector<Plot_Input_File> files_read(const Plot_Options& options, const Drawing& drawing) {
  // The configuration and the drawing carry no identity, so refuse_inputs looks at their paths;
  // pictures keep the identity the reader recorded.
  std::vector<Plot_Input_File> files{{"the configuration", options.configuration->string(), {}},
                                     {"the drawing", options.drawing->string(), {}}};
  std::set<File_Identity> pictures;
  for (const Page& page : drawing.pages) {
    for (const Item& item : page.items) {
      const auto* placed = std::get_if<Placed_Image>(&item.shape);
      // Skips non-images, images without a recorded identity and repeats: insert reports false for
      // an identity already seen, so a picture placed on three pages is listed once.
      if (placed == nullptr || !placed->file_identity ||
          !pictures.insert(*placed->file_identity).second) {
        continue;
      }
      files.push_back({"the picture", placed->file, placed->file_identity});
    }
  }
  return files;
}

// Needs options.drawing whenever options.configuration is set, as the header's both-or-neither
// rule gives; reading errors leave as exceptions that plot reports.
Plot_Input read_input(const Plot_Options& options, std::ostream& out) {
  Plot_Input input;
  if (options.configuration) {
    input.configuration_name = options.configuration->string();
    input.saved = read_host_configuration(*options.configuration);
    input.drawing = read_drawing_file(options.drawing->string());
    // The document name is the drawing's absolute, normalized path in Windows form.
    input.document_name = win::host_text(
        win::to_windows_path(std::filesystem::absolute(*options.drawing).lexically_normal()));
    input.files = files_read(options, input.drawing);
    return input;
  }
  // The sample plot leaves files empty, so refuse_inputs has nothing to compare the output with.
  const std::filesystem::path output = std::filesystem::absolute(sample_output_name);
  input.configuration_name = "the built-in configuration";
  input.saved = parse_host_configuration(sample_configuration(win::to_windows_path(output)),
                                         input.configuration_name);
  input.drawing = parse_drawing(
      sample_drawing(), "the built-in sample drawing",
      [](const std::string& name, const Png_Limits&) -> std::shared_ptr<const Png_Image> {
        throw Png_Error(name + ": the sample drawing has no images");
      });
  input.document_name = HT("lindram-sample.drw");
  out << "plotting the sample sheet to " << shown_text(output.string()) << '\n';
  return input;
}

// Printer data on standard output (the port "-") leaves no room there for what the host says.
bool prints_to_standard_output(const Host_Configuration& saved) {
  // Only a port named "-" counts; an output of another kind whose target is "-" keeps messages on
  // standard output.
  return saved.output && saved.output->value.kind == Output_Kind::port &&
         saved.output->value.target == HT("-");
}

int run(const Plot_Options& options, std::ostream& standard_out, std::ostream& errors) {
  // Ctrl-C, SIGTERM and SIGHUP from here on cancel the plot: one before the page is drawn ends it
  // at the driver's first question.
  Interrupt_Progress progress;
  const Plot_Input input = read_input(options, standard_out);
  // Chosen only once the configuration is read, since the port decides which stream is free for
  // messages.
  std::ostream& out = prints_to_standard_output(input.saved) ? errors : standard_out;

  // A driver that cannot be loaded stops the plot before any output is made or opened.
  const auto library = Driver_Library::load(options.driver);
  if (!library) {
    errors << "cannot load the driver " << shown_text(win::to_utf8(options.driver)) << '\n';
    return plot_failed;
  }
  Plot_Session session(*library, ZR_Smart_Pointer<ZR_Error_Handler>(new ZR_Error_Handler(nullptr)));
  session.configure(input.saved, input.configuration_name);
  // Both values are taken after configure has applied the saved configuration to the definition,
  // whose resolution and media they come from.
  const double dpi = resolution_of(session.definition());
  const Window plotted = plot_page(session.definition());

  // automatic shows the progress line only when standard error is a terminal; never and any other
  // case hide it.
  const bool show = options.progress == Progress_Display::always ||
                    (options.progress == Progress_Display::automatic && isatty(STDERR_FILENO) != 0);
  Progress_Line_Agent agent(errors, show);
  const win::Installed_User_Agent installed(agent);

  Host_Plot_Output output(session.definition());
  // Asked before open, so that a destination that is one of the inputs is refused with nothing
  // opened.
  if (const std::string refused = output.refuse_inputs(input.files); !refused.empty()) {
    errors << refused << '\n';
    return plot_failed;
  }
  if (const std::string refused = output.open(); !refused.empty()) {
    errors << refused << '\n';
    return plot_failed;
  }

  Plot_Request request;
  request.document_name = input.document_name;
  // A drawing with no pages gives 0, so plot_pages draws nothing and the run ends with "printed 0
  // pages".
  request.page_count = static_cast<int>(input.drawing.pages.size());
  request.progress = &progress;
  // Where the plot is, for saying where the memory ran out.
  Plot_Position position;
  // The step moves to encoding once draw_page returns, so a failure thrown by end_picture is
  // reported as encoding that page.
  request.draw = [&](ZR_Plotter_Device_Data& device, int page) {
    position = {Plot_Position::Step::drawing, page};
    Renderer_Front_End front_end(device, dpi, plotted);
    front_end.set_progress_hook([&agent, &request, page](std::size_t drawn, std::size_t total) {
      // Pages are shown from 1: index 0 of 3 appears as page 1 of 3.
      agent.drawing(page + 1, request.page_count, drawn, total);
    });
    front_end.set_cancel_query([&progress] { return progress.interrupted(); });
    front_end.draw_page(input.drawing.pages[static_cast<std::size_t>(page)]);
    position.step = Plot_Position::Step::encoding;
  };
  // Pages printed whole: ended without a cancel, and without a failure reported so far.
  const auto& handler = session.error_handler();
  int pages_printed = 0;
  // The position moves to the next page's beginning, so a failure in its begin_picture names that
  // page. Reports accumulate, so once one exists no later page counts either.
  request.page_ended = [&](int page) {
    position = {Plot_Position::Step::beginning, page + 1};
    if (!progress.interrupted() && progress.reported().empty() &&
        (!handler || handler->reports().empty())) {
      ++pages_printed;
    }
  };
  try {
    plot_pages(session, request);
  } catch (...) {
    // The progress line is ended first, so the error messages start on a line of their own.
    agent.finish();
    // What the host's own objects reported says why, in the host's words; the driver's error
    // follows, then what became of the output.
    if (handler) print_handler_reports(*handler, errors);
    // A page whose further copies failed went out whole once.
    if (current_error_followed_a_whole_page()) ++pages_printed;
    // The count is what pages_printed holds now: with three pages, a failure while drawing the
    // second after a clean first gives "1 of 3 printed".
    const std::string kept = output.discard("failure", pages_printed, request.page_count);
    print_current_plot_error(position, errors);
    errors << kept << '\n';
    return plot_failed;
  }
  agent.finish();

  // What the output channel could not do is reported, not thrown.
  bool failed = handler && print_handler_reports(*handler, errors);
  // Only write_failed makes the plot fail, and the loop stops at the first one so the message
  // appears once.
  for (const std::int32_t status : progress.reported()) {
    if (status == ZR_Progress::write_failed) {
      errors << "the printer data could not all be written to " << destination_of(input.saved)
             << '\n';
      failed = true;
      break;
    }
  }
  // Closed even when a failure was already found, so what close could not write is reported too.
  if (const std::string unwritten = output.close(); !unwritten.empty()) {
    errors << unwritten << '\n';
    failed = true;
  }
  // A failure outranks a cancel: a cancelled plot that also failed to write returns plot_failed.
  if (failed) {
    errors << output.discard("failure", pages_printed, request.page_count) << '\n';
    return plot_failed;
  }
  if (progress.interrupted()) {
    const std::string signal = progress.signal_name();
    errors << "cancelled by " << (signal == "SIGINT" ? "Ctrl-C (SIGINT)" : signal) << '\n'
           << output.discard("cancel", pages_printed, request.page_count) << '\n';
    return plot_cancelled;
  }
  // Only a plot that succeeded whole takes the plot file's place.
  if (const std::string unplaced = output.commit(); !unplaced.empty()) {
    // The commit's reason comes first, then what discard says became of the plot and of the plot
    // file.
    errors << unplaced << '\n'
           << output.discard("failure", pages_printed, request.page_count) << '\n';
    return plot_failed;
  }
  // Gives the drawing's page count, not pages_printed.
  out << "printed " << request.page_count << (request.page_count == 1 ? " page" : " pages")
      << " to " << destination_of(input.saved) << '\n';
  return plot_printed;
}

}  // namespace

// Errors thrown while reading the input or building the session arrive here; each path other than
// a normal return from run gives plot_failed.
int plot(const Plot_Options& options, std::ostream& out, std::ostream& errors) {
  try {
    return run(options, out, errors);
  } catch (const Configuration_Error& error) {
    errors << error.what() << '\n';
  } catch (const Drawing_Error& error) {
    errors << error.what() << '\n';
  } catch (...) {
    print_current_host_error(errors);
  }
  return plot_failed;
}

}  // namespace lindram::host
