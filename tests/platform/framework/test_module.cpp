// A framework module with one application object that reports its life to the test program.
#include "platform/framework/afx_message_box.h"
#include "platform/framework/c_win_app.h"
#include "platform/framework/module_entry.h"
#include "platform/release/host_text.h"

// Defined by the test program: records the event and, for "init", gives InitInstance's result.
extern "C" __attribute__((weak)) int framework_test_event(const char* event,
                                                          AFX_MODULE_STATE* state);

namespace {

// String ID 1, which the host's LoadString finds through the resource chain while this module is
// loaded.
constexpr win::StringEntry strings[] = {{1, u"from the test module"}};

// The weak reference is null when the program loading this module defines no framework_test_event;
// TRUE is then returned, so InitInstance succeeds.
int report(const char* event) {
  return framework_test_event != nullptr ? framework_test_event(event, AfxGetModuleState()) : TRUE;
}

// Its only instance is the_app, a global, so the constructor runs when the module loads and the
// destructor runs when it unloads.
class CTestApp : public CWinApp {
 public:
  CTestApp() { report("construct"); }
  ~CTestApp() override { report("destroy"); }

  // CWinApp
  BOOL InitInstance() override {
    // Reports only when the entry has made this module's static state current and filled in its
    // instance, resources and app.
    if (AfxGetModuleState() == AfxGetStaticModuleState() && AfxGetInstanceHandle() == m_hInstance &&
        AfxGetResourceHandle() == m_hInstance && AfxGetApp() == this) {
      report("state is the module's");
    }
    return report("init");
  }
  int ExitInstance() override {
    report("exit");
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

// An empty map, so the chain is CTestApp, CWinApp, CCmdTarget: three levels.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
END_MESSAGE_MAP()

CTestApp the_app;

}  // namespace

// Exported with C linkage so it is looked up by its plain name; the resource chain test reads
// string 1 from it.
extern "C" const win::ResourceTable lindram_module_resources{.strings = strings};

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

TEST_EXPORT AFX_MODULE_STATE* framework_test_static_state() { return AfxGetStaticModuleState(); }
TEST_EXPORT CWinApp* framework_test_app() { return &the_app; }
TEST_EXPORT const AFX_MSGMAP* framework_test_message_map() {
  return static_cast<const CCmdTarget&>(the_app).GetMessageMap();
}

// What a call that switches to the module's state sees.
TEST_EXPORT AFX_MODULE_STATE* framework_test_managed(HINSTANCE* instance, HINSTANCE* resources,
                                                     CWinApp** app) {
  // The module's state stays current until this function returns, and the previous state comes
  // back on the way out.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  *instance = AfxGetInstanceHandle();
  *resources = AfxGetResourceHandle();
  *app = AfxGetApp();
  return AfxGetModuleState();
}

TEST_EXPORT int framework_test_message_box(const host_char* text) {
  // The module's state is current when AfxMessageBox runs, so the caption comes from this module.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxMessageBox(text, MB_OKCANCEL);
}
