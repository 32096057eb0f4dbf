/*
 * Keeps a process-wide list of module states, guarded by a mutex and kept in registration order,
 * and finds which module holds a string or dialog resource. Each lookup tries the thread's current
 * resource handle first. It then copies the chain's handles under the lock and searches them in
 * order after releasing it.
 */
#include "platform/framework/resource_chain.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/modules.h"

namespace {

struct Chain {
  std::mutex mutex;
  std::vector<AFX_MODULE_STATE*> states;
};

Chain& chain() {
  static Chain modules;
  return modules;
}

// Tells whether a module's resource table has a string of this id; a module with no table has
// none.
bool has_string(HINSTANCE module, UINT id) {
  const win::ResourceTable* resources = win::module_resources(module);
  if (resources == nullptr) return false;
  return std::any_of(resources->strings.begin(), resources->strings.end(),
                     [id](const win::StringEntry& entry) { return entry.id == id; });
}

}  // namespace

void AfxAddToResourceChain(AFX_MODULE_STATE* module_state) {
  std::scoped_lock lock(chain().mutex);
  // Adding a state twice leaves one entry, so its place stays that of the first registration.
  if (std::find(chain().states.begin(), chain().states.end(), module_state) ==
      chain().states.end()) {
    chain().states.push_back(module_state);
  }
}

void AfxRemoveFromResourceChain(AFX_MODULE_STATE* module_state) {
  std::scoped_lock lock(chain().mutex);
  // Removes the state's entry; a state not in the chain leaves it unchanged.
  std::erase(chain().states, module_state);
}

bool AfxInResourceChain(const AFX_MODULE_STATE* module_state) {
  std::scoped_lock lock(chain().mutex);
  return std::find(chain().states.begin(), chain().states.end(), module_state) !=
         chain().states.end();
}

HINSTANCE AfxFindStringResourceHandle(UINT id) {
  if (HINSTANCE current = AfxGetResourceHandle(); has_string(current, id)) return current;
  // Handles are read under the lock but searched after it is released, so the search does not hold
  // up other threads.
  std::vector<HINSTANCE> handles;
  {
    std::scoped_lock lock(chain().mutex);
    for (const AFX_MODULE_STATE* state : chain().states)
      handles.push_back(state->m_hCurrentResourceHandle);
  }
  for (HINSTANCE handle : handles) {
    if (has_string(handle, id)) return handle;
  }
  return nullptr;
}

HINSTANCE AfxFindDialogResourceHandle(UINT id) {
  if (HINSTANCE current = AfxGetResourceHandle();
      win::find_dialog_template(current, id) != nullptr) {
    return current;
  }
  std::vector<HINSTANCE> handles;
  {
    std::scoped_lock lock(chain().mutex);
    for (const AFX_MODULE_STATE* state : chain().states)
      handles.push_back(state->m_hCurrentResourceHandle);
  }
  for (HINSTANCE handle : handles) {
    if (win::find_dialog_template(handle, id) != nullptr) return handle;
  }
  return nullptr;
}
