// The print engine stand-in: checks what the maker's engine checks (record versions, the order
// of calls, handles, its support libraries), writes each page as PWG Raster and hands the data
// back through the library record's output callback from inside its entry points.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine_api.h"
#include "platform/engine/engine_faults.h"
#include "platform/engine/engine_trace.h"
#include "platform/engine/pwg_page_writer.h"
#include "platform/win/call_counts.h"
#include "platform/win/code_page.h"
#include "platform/win/drives.h"

// Marks the entry points as exported with C linkage, so they can be looked up by their plain
// names.
#define ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace engine {
namespace {

enum Entry : int {
  init_job,
  init_page,
  band_out,
  terminate_page,
  destroy_job,
  reset_job,
  entry_count
};
// Indexed by Entry, so each name's position must match its enumerator; these names appear in
// traces and in fault settings.
constexpr std::string_view entry_names[entry_count] = {"InitJob",       "InitPage",   "BandOut",
                                                       "TerminatePage", "DestroyJob", "ResetJob"};

// The handle given to the caller is the address of this Job, which is also its key in the engine's
// map. The record pointer is kept and read again by InitPage, so the caller's record must outlive
// the job.
struct Job {
  int id = 0;
  const Engine_Job_Record* record = nullptr;
  Engine_Output_Callback output = nullptr;
  bool page_open = false;
  int next_row = 0;
  std::unique_ptr<Pwg_Page_Writer> writer;
};

struct Engine_State {
  std::map<Engine_Job_Handle, std::unique_ptr<Job>> jobs;
  int last_job_id = 0;
  Trace trace;
};

// A single process-wide state built on first use; the entry points keep no locks around it.
Engine_State& state() {
  static Engine_State the_state;
  return the_state;
}

// The records' paths are code page 1252 texts.
bool windows_path_exists(const char* path) {
  // Missing or empty paths, paths with no Linux form and filesystem errors all count as absent;
  // the error_code overload keeps exists from throwing.
  if (path == nullptr || *path == '\0') return false;
  const std::optional<std::string> linux_path = win::to_linux_path(code_page_1252_text(path));
  std::error_code error;
  return linux_path && std::filesystem::exists(*linux_path, error);
}

// PWG media-type keywords for the engine media codes of the print-mode tables; this stand-in's
// own choice.
struct Media_Type {
  int code;
  const char* keyword;
};
constexpr Media_Type media_types[] = {
    {332, "stationery"},          {305, "other"},
    {318, "stationery-coated"},   {306, "photographic-matte"},
    {274, "photographic-matte"},  {334, "stationery-inkjet"},
    {281, "photographic-glossy"}, {275, "photographic-semi-gloss"},
    {363, "photographic-glossy"}, {364, "photographic-semi-gloss"},
    {365, "photographic"},
};

// Codes not listed map to "other".
std::string media_type_of(int code) {
  for (const Media_Type& type : media_types) {
    if (type.code == code) return type.keyword;
  }
  return "other";
}

// One call: traced on entry and on return, with an injected failure taking the place of the
// call's work.
class Call {
 public:
  Call(Entry entry, Job* job) : m_entry(entry) {
    Engine_State& s = state();
    s.trace.follow_environment();
    // Calls without a job are traced with id 0.
    s.trace.call(entry_names[entry], job != nullptr ? job->id : 0);
    // Calls are counted over the process, outside this library, which is loaded anew for every
    // page: "InitPage#2" is the second page's.
    const char* faults = std::getenv("TARVO_ENGINE_FAIL");
    const int number =
        win::count_call("T_KZPW31.DLL", faults != nullptr ? faults : "", entry_names[entry]);
    // A fault is looked up only while TARVO_ENGINE_FAIL is set; a malformed setting makes every
    // call fail.
    if (faults != nullptr) m_injected = injected_failure(faults, entry_names[entry], number);
  }
  std::optional<int> injected() const { return m_injected; }
  // Traces the result and returns it unchanged, so every exit can read `return call.end(...)`.
  int end(int code, std::string_view why = {}) const {
    state().trace.result(entry_names[m_entry], code, why);
    return code;
  }

 private:
  Entry m_entry;
  std::optional<int> m_injected;
};

Job* find_job(Engine_Job_Handle handle) {
  auto& jobs = state().jobs;
  const auto found = jobs.find(handle);
  return found == jobs.end() ? nullptr : found->second.get();
}

// Printer data goes back in large blocks, as a device or a file takes it best, except where
// `everything` asks for what is ready.
constexpr std::size_t hand_back_bytes = 1u << 20;

void hand_back(Job& job, bool everything) {
  // Data below 1 MiB waits for later calls unless everything is asked for.
  if (!job.writer || (!everything && job.writer->ready() < hand_back_bytes)) return;
  job.writer->collect([&job](std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      // The callback takes an int length, so blocks of more than INT_MAX bytes are split into
      // several calls; the context passed is null.
      const std::size_t length = std::min<std::size_t>(bytes.size() - at, INT_MAX);
      job.output(nullptr, bytes.data() + at, static_cast<int>(length));
      at += length;
    }
  });
}

int check_job_records(const Engine_Job_Record* record, const Engine_Library_Record* libraries,
                      std::string& why) {
  // The checks run in order, and only the first failure's reason is kept. Only the first entry of
  // the path list is checked.
  if (record->version != engine_job_record_version)
    why = "job record version";
  else if (record->settings == nullptr || record->settings->version != engine_record_version)
    why = "settings record missing or of another version";
  else if (record->job_info == nullptr || record->job_info->version != engine_record_version)
    why = "job information missing or of another version";
  else if (record->resolution_x <= 0 || record->resolution_y <= 0)
    why = "no resolution";
  else if (libraries->output == nullptr)
    why = "no output callback";
  else if (!windows_path_exists(record->engine_path))
    why = "engine path not found";
  else if (!windows_path_exists(libraries->support_path_1))
    why = "support library 1 not found";
  else if (!windows_path_exists(libraries->support_path_2))
    why = "support library 2 not found";
  else if (libraries->path_list == nullptr || !windows_path_exists(libraries->path_list[0]))
    why = "library list entry not found";
  return why.empty() ? ENGINE_OK : ENGINE_CAUSE_UNIDENTIFIED;
}

}  // namespace
}  // namespace engine

using namespace engine;

ENGINE_EXPORT int InitJob(Engine_Job_Handle* job, Engine_Job_Record* record,
                          Engine_Library_Record* libraries) {
  Call call(init_job, nullptr);
  // The records are traced before any check, so even calls that fail show what was passed in.
  state().trace.record(job_record, record);
  state().trace.record(library_record, libraries);
  // An injected failure comes before all argument checks, so it takes the place of the call even
  // when the arguments are bad.
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_MEMORY_WRITE_FAILED, "no place for the handle");
  if (record == nullptr || libraries == nullptr)
    return call.end(ENGINE_CAUSE_UNIDENTIFIED, "no record");
  std::string why;
  if (const int code = check_job_records(record, libraries, why); code != ENGINE_OK) {
    return call.end(code, why);
  }
  auto created = std::make_unique<Job>();
  // Ids count up across jobs and are used only for tracing.
  created->id = ++state().last_job_id;
  created->record = record;
  created->output = libraries->output;
  *job = created.get();
  // The map takes ownership, and the handle already holds the same pointer, so the Job's address
  // stays the key.
  state().jobs.emplace(created.get(), std::move(created));
  return call.end(ENGINE_OK);
}

ENGINE_EXPORT int InitPage(Engine_Job_Handle handle, Engine_Page_Record* page) {
  Job* job = find_job(handle);
  Call call(init_page, job);
  state().trace.record(page_record, page);
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_BAD_HANDLE);
  if (job->page_open) return call.end(ENGINE_CALL_SEQUENCE_VIOLATION, "page already open");
  if (page == nullptr || page->version != engine_record_version) {
    return call.end(ENGINE_CAUSE_UNIDENTIFIED, "page record missing or of another version");
  }
  // The page format comes from the job record saved by InitJob; the page record is only
  // version-checked.
  const Engine_Job_Record& record = *job->record;
  Pwg_Page_Format format;
  format.width = record.printable_width;
  format.height = record.printable_length;
  format.resolution_x = record.resolution_x;
  format.resolution_y = record.resolution_y;
  format.colour = record.colour_data != 0;
  format.media_type = media_type_of(record.media_code);
  job->writer = std::make_unique<Pwg_Page_Writer>(format);
  // A writer that cannot describe the page is dropped, so the page stays closed and BandOut keeps
  // refusing.
  if (job->writer->failed()) {
    job->writer.reset();
    return call.end(ENGINE_CAUSE_UNIDENTIFIED, "page cannot be described");
  }
  job->page_open = true;
  job->next_row = 0;
  // Hands over whatever the new writer already holds, so the page's output starts at once.
  hand_back(*job, true);
  return call.end(ENGINE_OK);
}

ENGINE_EXPORT int BandOut(Engine_Job_Handle handle, Engine_Band_Header* header,
                          Engine_Band_Plane* plane, void* /*reserved*/, Engine_Band_Rect* rect,
                          Engine_Band_Extension* extension) {
  Job* job = find_job(handle);
  Call call(band_out, job);
  Trace& trace = state().trace;
  if (trace.on()) {
    trace.record(band_header, header);
    trace.record(band_plane, plane);
    trace.record(band_rect, rect);
    trace.record(band_extension, extension);
  }
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_BAD_HANDLE);
  if (!job->page_open) return call.end(ENGINE_CALL_SEQUENCE_VIOLATION, "no page open");
  if (header == nullptr || plane == nullptr || rect == nullptr || plane->pixels == nullptr) {
    return call.end(ENGINE_CAUSE_UNIDENTIFIED, "band record missing");
  }
  // A band is 1 or 2 rows, matches its rectangle and holds 4 bytes per pixel. For example, width
  // 100 and 2 rows need a rectangle 100 wide and 2 high and a stride of at least 400.
  if (header->rows < 1 || header->rows > 2 || header->width < 1 ||
      rect->bottom - rect->top != header->rows || rect->right - rect->left != header->width ||
      plane->stride < header->width * 4) {
    return call.end(ENGINE_CAUSE_UNIDENTIFIED, "band records disagree");
  }
  // Bands must follow one another without gaps. After a band at top 4 with 2 rows, the next band
  // must start at 6.
  if (rect->top != job->next_row)
    return call.end(ENGINE_CALL_SEQUENCE_VIOLATION, "band out of order");
  job->writer->add_band(plane->pixels, static_cast<std::size_t>(plane->stride), header->width,
                        header->rows);
  job->next_row += header->rows;
  hand_back(*job, false);
  return call.end(ENGINE_OK);
}

namespace {

// Serves TerminatePage and TerminatePageEx alike, so both are traced and faulted as TerminatePage.
int end_page(Entry entry, Engine_Job_Handle handle) {
  Job* job = find_job(handle);
  Call call(entry, job);
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_BAD_HANDLE);
  if (!job->page_open) return call.end(ENGINE_CALL_SEQUENCE_VIOLATION, "no page open");
  job->writer->finish();
  hand_back(*job, true);
  // Failure is read after finishing and handing back, so an error in either one reports
  // ENGINE_SPOOLER_ERROR; the page is closed in every case.
  const bool failed = job->writer->failed();
  job->writer.reset();
  job->page_open = false;
  return call.end(failed ? ENGINE_SPOOLER_ERROR : ENGINE_OK);
}

}  // namespace

ENGINE_EXPORT int TerminatePage(Engine_Job_Handle handle) {
  return end_page(terminate_page, handle);
}

// Flags are accepted and not looked at.
ENGINE_EXPORT int TerminatePageEx(Engine_Job_Handle handle, int /*flags*/) {
  return end_page(terminate_page, handle);
}

ENGINE_EXPORT int ResetJob(Engine_Job_Handle handle) {
  Job* job = find_job(handle);
  Call call(reset_job, job);
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_BAD_HANDLE);
  // Unlike the other calls, this one needs no open page and keeps the job usable for a new
  // InitPage.
  job->writer.reset();  // the open page is dropped unsent
  job->page_open = false;
  job->next_row = 0;
  return call.end(ENGINE_OK);
}

ENGINE_EXPORT int DestroyJob(Engine_Job_Handle handle) {
  Job* job = find_job(handle);
  Call call(destroy_job, job);
  if (call.injected()) return call.end(*call.injected(), "injected");
  if (job == nullptr) return call.end(ENGINE_BAD_HANDLE);
  // A job with an open page is kept, and that page must be terminated or reset first.
  if (job->page_open) return call.end(ENGINE_CALL_SEQUENCE_VIOLATION, "page still open");
  // Erasing destroys the Job, so the handle then finds nothing and later calls report
  // ENGINE_BAD_HANDLE.
  state().jobs.erase(handle);
  return call.end(ENGINE_OK);
}
