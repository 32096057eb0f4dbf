// The framework's module entry, seen through two test modules built from one source.
#include "platform/framework/module_entry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/afx_message_box.h"
#include "platform/framework/c_string.h"
#include "platform/framework/c_win_app.h"
#include "platform/framework/module_state.h"
#include "platform/framework/resource_chain.h"
#include "platform/release/host_text.h"
#include "platform/win/modules.h"
#include "platform/win/text_encoding.h"
#include "test_paths.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/temp_folder.h"

namespace {

// One callback from a test module: the event's name and the module state that was current when the
// module made the call, so tests can check which state each step ran in.
struct Event {
  std::string name;
  AFX_MODULE_STATE* state;
};

// Shared by every test and cleared by the fixture constructor; entries keep the order in which the
// module reported them.
std::vector<Event> events;
// What framework_test_event answers for "init". The test module returns that answer from
// InitInstance, so setting it to FALSE makes the load fail.
int init_answer = TRUE;

}  // namespace

// Exported with default visibility so that the test module's weak declaration resolves to this
// definition once the module is loaded into this program.
extern "C" __attribute__((visibility("default"))) int framework_test_event(
    const char* event, AFX_MODULE_STATE* state) {
  events.push_back({event, state});
  // Only the "init" answer is configurable; every other event gets TRUE, which the module's
  // constructor, destructor and ExitInstance ignore.
  return std::string(event) == "init" ? init_answer : TRUE;
}

namespace {

// Drops the states so that the order of events can be compared against a literal list.
std::vector<std::string> names() {
  std::vector<std::string> result;
  for (const Event& event : events) result.push_back(event.name);
  return result;
}

// Looks a symbol up by name and casts it to the given function type, so the caller must name the
// exact signature the module defines.
template <typename Function>
Function exported(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

class ModuleEntry : public ::testing::Test {
 protected:
  // Resets the shared globals, since gtest builds a new fixture for each test.
  ModuleEntry() {
    events.clear();
    init_answer = TRUE;
  }

  // Copies the built module into this test's own folder and returns the path in the form
  // LoadLibraryW takes. Each fixture has a fresh folder, so the copy never finds a file already
  // there.
  std::u16string install(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(FRAMEWORK_TEST_MODULE_DIR) / name,
                               folder.path() / name);
    return folder.windows_path(win::to_utf16(name));
  }

  // With RTLD_NOLOAD, dlopen returns a handle only if the file is already loaded and never loads
  // it. The dlclose gives back the reference that this check took.
  bool loaded_by_system(const char* name) {
    void* handle = dlopen((folder.path() / name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
  }

  lindram::test::TempFolder folder;
};

TEST_F(ModuleEntry, SuccessfulStartRunsInitInstanceOnceAndUnloadExitInstanceOnce) {
  HMODULE module = LoadLibraryW(install("FrameworkTest.dll").c_str());
  ASSERT_NE(module, nullptr) << win::last_load_error();
  // "state is the module's" is reported only when all four checks in InitInstance hold, so its
  // place between construct and init shows that the entry made the module current before calling
  // InitInstance.
  EXPECT_EQ(names(), (std::vector<std::string>{"construct", "state is the module's", "init"}));

  auto* state = exported<AFX_MODULE_STATE* (*)()>(module, "framework_test_static_state")();
  auto* app = exported<CWinApp* (*)()>(module, "framework_test_app")();
  // The last event is "init", recorded with the state that was current inside InitInstance.
  EXPECT_EQ(events.back().state, state);
  EXPECT_EQ(state->m_hCurrentInstanceHandle, module);
  EXPECT_EQ(state->m_hCurrentResourceHandle, module);
  EXPECT_EQ(state->m_pCurrentWinApp, app);
  EXPECT_EQ(app->m_hInstance, module);
  // The name stays null; the message box test relies on this to get a caption taken from the
  // module.
  EXPECT_EQ(app->m_pszAppName, nullptr);
  EXPECT_TRUE(AfxInResourceChain(state));

  // Cleared so that the unload events are compared on their own.
  events.clear();
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(names(), (std::vector<std::string>{"exit", "destroy"}));
  EXPECT_EQ(events[0].state, state);  // ExitInstance runs in the module's state
  // This test held the only reference, so FreeLibrary removed the module from the process.
  EXPECT_FALSE(loaded_by_system("FrameworkTest.dll"));
}

// InitInstance answering FALSE still runs ExitInstance and the destructor, and LoadLibraryW
// returns null.
TEST_F(ModuleEntry, RefusedStartRunsExitInstanceOnceAndFailsTheLoad) {
  init_answer = FALSE;
  EXPECT_EQ(LoadLibraryW(install("FrameworkTest.dll").c_str()), nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"construct", "state is the module's", "init", "exit",
                                               "destroy"}));
  EXPECT_FALSE(loaded_by_system("FrameworkTest.dll"));
  // The state of the failed module is never left current.
  EXPECT_EQ(AfxGetModuleState()->m_pCurrentWinApp, nullptr);
}

// Both modules are built from the same source, so each holds its own copy of the globals in
// test_module.cpp.
TEST_F(ModuleEntry, EachModuleHasItsOwnStateAndManageStateSwitchesForTheScope) {
  HMODULE first = LoadLibraryW(install("FrameworkTest.dll").c_str());
  HMODULE twin = LoadLibraryW(install("FrameworkTwin.dll").c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(twin, nullptr);

  AFX_MODULE_STATE* const host = AfxGetModuleState();
  // The host program has no instance handle or application of its own.
  EXPECT_EQ(AfxGetInstanceHandle(), nullptr);
  EXPECT_EQ(AfxGetApp(), nullptr);

  using Managed = AFX_MODULE_STATE* (*)(HINSTANCE*, HINSTANCE*, CWinApp**);
  // framework_test_managed makes the module's static state current for the call and reports what
  // the Afx getters return inside it.
  for (HMODULE module : {first, twin}) {
    HINSTANCE instance = nullptr;
    HINSTANCE resources = nullptr;
    CWinApp* app = nullptr;
    AFX_MODULE_STATE* seen =
        exported<Managed>(module, "framework_test_managed")(&instance, &resources, &app);
    EXPECT_EQ(seen, exported<AFX_MODULE_STATE* (*)()>(module, "framework_test_static_state")());
    EXPECT_NE(seen, host);
    EXPECT_EQ(instance, module);
    EXPECT_EQ(resources, module);
    EXPECT_EQ(app, exported<CWinApp* (*)()>(module, "framework_test_app")());
    EXPECT_EQ(AfxGetModuleState(), host);  // restored on leaving the call
  }
  // Different application objects show that the two copies share no globals.
  EXPECT_NE(exported<CWinApp* (*)()>(first, "framework_test_app")(),
            exported<CWinApp* (*)()>(twin, "framework_test_app")());

  // Any state object can be made current. AFX_MANAGE_STATE puts the previous state back at the end
  // of its scope.
  AFX_MODULE_STATE local;
  {
    AFX_MANAGE_STATE(&local);
    EXPECT_EQ(AfxGetModuleState(), &local);
  }
  EXPECT_EQ(AfxGetModuleState(), host);

  // Freed in the reverse order of loading.
  FreeLibrary(twin);
  FreeLibrary(first);
}

TEST_F(ModuleEntry, MessageBoxOfAnUnnamedApplicationIsCaptionedWithTheModuleTitle) {
  HMODULE module = LoadLibraryW(install("FrameworkTest.dll").c_str());
  ASSERT_NE(module, nullptr);
  // The agent records every message box and answers each one with the scripted IDCANCEL.
  lindram::test::ScriptedUserAgent agent;
  agent.answer(IDCANCEL);
  EXPECT_EQ(exported<int (*)(const host_char*)>(module,
                                                "framework_test_message_box")(HT("DLL not found")),
            IDCANCEL);
  ASSERT_EQ(agent.message_boxes().size(), 1u);
  EXPECT_EQ(agent.message_boxes()[0].text, u"DLL not found");
  // The application has no name, so the caption is the module's file name without ".dll".
  EXPECT_EQ(agent.message_boxes()[0].caption, u"FrameworkTest");
  EXPECT_EQ(agent.message_boxes()[0].type, MB_OKCANCEL);

  AfxMessageBox(HT("from the host"));  // no module current: the program's title
  // The second box, shown from the host, is captioned with the test program's name.
  EXPECT_EQ(agent.message_boxes()[1].caption, u"framework_tests");
  FreeLibrary(module);
}

TEST_F(ModuleEntry, MessageMapsChainToTheRoot) {
  HMODULE module = LoadLibraryW(install("FrameworkTest.dll").c_str());
  ASSERT_NE(module, nullptr);
  const AFX_MSGMAP* map = exported<const AFX_MSGMAP* (*)()>(module, "framework_test_message_map")();
  int depth = 0;
  // Follows pBaseMap until null. Each map has nothing between BEGIN and END, so its first entry is
  // already the terminator, with message 0.
  for (; map != nullptr; map = map->pBaseMap) {
    ++depth;
    ASSERT_NE(map->lpEntries, nullptr);
    EXPECT_EQ(map->lpEntries[0].nMessage, 0u);  // every map so far is empty
  }
  EXPECT_EQ(depth, 3);  // CTestApp, CWinApp, CCmdTarget
  FreeLibrary(module);
}

// ID 1 exists only in the test module's string table, so LoadString fails before the load,
// succeeds while the module is in the resource chain, and fails again after the unload.
TEST_F(ModuleEntry, StringsAreFoundThroughTheResourceChain) {
  CString text;
  EXPECT_FALSE(text.LoadString(1));
  HMODULE module = LoadLibraryW(install("FrameworkTest.dll").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(text.LoadString(1));
  EXPECT_EQ(text, HT("from the test module"));
  FreeLibrary(module);
  EXPECT_FALSE(CString().LoadString(1));
}

}  // namespace
