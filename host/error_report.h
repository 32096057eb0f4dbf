// How the host program shows a host error: its message, function text, detail and trail.
#pragma once

#include <cstdint>
#include <iosfwd>

class ZR_Error_Handler;
class ZR_Exception;

namespace lindram::host {

void print_host_error(const ZR_Exception& error, std::ostream& out);

// Inside a catch handler: prints the host error being handled, whether it was thrown as an
// object or as a pointer the host hands over (which it then deletes), or says that the memory ran
// out (std::bad_alloc). Anything else is thrown on.
void print_current_host_error(std::ostream& out);

// Where a plot is, so that running out of memory can be said with the step it stopped in.
struct Plot_Position {
  enum class Step : std::uint8_t {
    beginning,  // the page is begun: the device makes its page image
    drawing,    // the host draws the page through the device
    encoding,   // the device sends the page, which the print engine encodes for the printer
  };
  Step step = Step::beginning;
  int page = 0;  // from 0
};

// Inside a catch handler of a plot: prints the error being handled as print_current_host_error
// does, then in the host's words the page and the step it failed in (begun, drawn, encoded); where
// the error says that the memory ran out (std::bad_alloc, the driver's memory allocation error, or
// a page image that the imaging library made invalid for want of storage) it says that instead,
// with the page and the step: drawing, page image or encoding.
void print_current_plot_error(const Plot_Position& position, std::ostream& out);

// Inside a catch handler of a plot: whether the error being handled came after its page had gone
// out whole once: the driver's copies spool failed after the first copy, so that only further
// copies are missing.
bool current_error_followed_a_whole_page();

// Prints what was reported through the handler, one line each in the host's own text: its
// message and detail. Answers whether there was anything.
bool print_handler_reports(const ZR_Error_Handler& handler, std::ostream& out);

}  // namespace lindram::host
