// The framework's dialogs: message-map dispatch of the controls' notifications, OK and Cancel
// from buttons and keys, owner-draw reflection, binding of windows, and the data exchange.
#include "platform/framework/c_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_text_utf8.h"
#include "platform/framework/c_combo_box.h"
#include "platform/framework/c_data_exchange.h"
#include "platform/framework/c_edit.h"
#include "platform/framework/c_slider_ctrl.h"
#include "platform/framework/module_state.h"
#include "platform/release/host_text.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_input.h"
#include "platform/win/text_encoding.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/test_dialogs.h"

namespace {

using lindram::test::ScriptedUserAgent;
using win::DialogInput;
namespace ids = lindram::test;
using Events = std::vector<std::string>;

// Records the entries it is asked to draw, and their state.
class CRecordingList : public CComboBox {
 public:
  // The itemID of each DrawItem call, in order; the owner-draw test expects -1 first, for the
  // list's first paint, and 0 once every entry has been drawn.
  std::vector<int> drawn;
  // The itemState of each draw, at the same index as its id in drawn.
  std::vector<UINT> states;

  // CComboBox
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    drawn.push_back(static_cast<int>(item->itemID));
    states.push_back(item->itemState);
  }
};

class CTestDialog : public CDialog {
 public:
  explicit CTestDialog(CWnd* parent = nullptr) : CDialog(ids::kControls, parent) {}

  Events events;
  // Exchanged with the auto check box by DDX_Check: 1 checked, 0 not.
  int m_nCheck = 0;
  CString m_strList;
  CString m_strEdit;
  // The edit's limit: the first exchange sets the edit's limit text to 3, and on OK a longer text
  // is refused with a message naming this number.
  int m_nMaxChars = 3;
  // Bound by DDX_Control, so the owner-draw messages the system sends the dialog are reflected to
  // this object's DrawItem.
  CRecordingList m_drawn;
  CSliderCtrl m_slider;
  CEdit m_edit;

  // CDialog
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Check(pDX, ids::kAutoCheck, m_nCheck);
    DDX_Control(pDX, ids::kDrawnList, m_drawn);
    DDX_CBString(pDX, ids::kList, m_strList);
    DDX_Control(pDX, ids::kEdit, m_edit);
    DDX_Text(pDX, ids::kEdit, m_strEdit);
    DDV_MaxChars(pDX, m_strEdit, m_nMaxChars);
    DDX_Control(pDX, ids::kSlider, m_slider);
  }
  // The entries are added before CDialog::OnInitDialog because the base runs the first exchange,
  // and DDX_CBString can only select an entry that exists: "pres" picks "Presentation", index 1.
  // "init" is pushed after the base, so it lands before the first paint's "customdraw 0".
  BOOL OnInitDialog() override {
    CWnd* list = GetDlgItem(ids::kList);
    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Standard"));
    list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Presentation"));
    ::SendDlgItemMessageW(m_hWnd, ids::kDrawnList, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(u"White"));
    CDialog::OnInitDialog();
    events.push_back("init");
    return TRUE;
  }
  // Recorded before the base runs the saving exchange; when that exchange fails, the dialog keeps
  // running and a later OnCancel follows "OnOK".
  void OnOK() override {
    events.push_back("OnOK");
    CDialog::OnOK();
  }
  void OnCancel() override {
    events.push_back("OnCancel");
    CDialog::OnCancel();
  }

 protected:
  // Reads the box at BN_CLICKED, after the click has toggled it, so the first click on an
  // unchecked box gives "apply 1".
  void OnApply() {
    events.push_back("apply " + std::to_string(IsDlgButtonChecked(ids::kAutoCheck)));
  }
  void OnSelchangeList() { events.push_back("selchange"); }
  void OnCloseupList() { events.push_back("closeup"); }
  // Reads the control's text at each EN_UPDATE; typing "12" gives "update 1" then "update 12", one
  // per character.
  void OnUpdateEdit() {
    CString text;
    GetDlgItem(ids::kEdit)->GetWindowText(text);
    events.push_back("update " + lindram::host::utf8_of(text.str()));
  }
  // Records the slider's position at each NM_CUSTOMDRAW: 0 at the first paint, 7 after the slide.
  void OnSliderDraw(NMHDR* /*header*/, LRESULT* result) {
    events.push_back("customdraw " + std::to_string(m_slider.GetPos()));
    *result = 0;
  }
  void OnSliderReleased(NMHDR* /*header*/, LRESULT* result) {
    events.push_back("released");
    *result = 0;
  }
  // code is the TB_ notification; a bar with no object gives 0, otherwise its control id.
  void OnHScroll(UINT code, UINT /*position*/, CWnd* bar) {
    events.push_back("hscroll " + std::to_string(code) + " " +
                     std::to_string(bar != nullptr ? bar->GetDlgCtrlID() : 0));
  }
  // Returning TRUE tells the system the help request was handled.
  BOOL OnHelpInfo(HELPINFO* help) {
    events.push_back("helpinfo " + std::to_string(help->iCtrlId));
    return TRUE;
  }

  DECLARE_MESSAGE_MAP()
};

// Each ON_ entry routes one notification from one control id to a member; ON_WM_HSCROLL and
// ON_WM_HELPINFO route by message and need the exact signatures of OnHScroll and OnHelpInfo.
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_BN_CLICKED(ids::kAutoCheck, OnApply)
ON_CBN_SELCHANGE(ids::kList, OnSelchangeList)
ON_CBN_CLOSEUP(ids::kList, OnCloseupList)
ON_EN_UPDATE(ids::kEdit, OnUpdateEdit)
ON_NOTIFY(NM_CUSTOMDRAW, ids::kSlider, OnSliderDraw)
ON_NOTIFY(NM_RELEASEDCAPTURE, ids::kSlider, OnSliderReleased)
ON_WM_HSCROLL()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

// Runs the small dialog from its Help button while it holds a temporary object.
class COuterDialog : public CDialog {
 public:
  COuterDialog() : CDialog(ids::kControls) {}
  INT_PTR inner_result = 0;

 protected:
  // The label is used after the nested DoModal returns, so the temporary object GetDlgItem gave
  // must survive the inner run.
  void OnHelpButton() {
    CWnd* label = GetDlgItem(ids::kLabel);  // temporary: the label has no object of its own
    // Owned by this dialog, so the outer window is disabled while the inner one runs.
    CDialog inner(ids::kSmall, this);
    inner_result = inner.DoModal();
    label->SetWindowText(HT("after"));
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDialog, CDialog)
ON_BN_CLICKED(ids::kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

// The dialogs come from the current resource module.
class FrameworkDialog : public testing::Test {
 protected:
  // previous_ is set by its initializer before this body runs, so it holds the handle from before
  // the switch and the destructor can restore it.
  FrameworkDialog() { AfxSetResourceHandle(lindram::test::test_dialogs()); }
  ~FrameworkDialog() override { AfxSetResourceHandle(previous_); }

  // Inputs and steps given before DoModal are played in the order given once the dialog runs; each
  // step gets the running dialog's window.
  ScriptedUserAgent agent;

 private:
  HINSTANCE previous_ = AfxGetResourceHandle();
};

TEST_F(FrameworkDialog, ButtonsKeysAndTheCloseBoxReachOnOKAndOnCancel) {
  struct Case {
    const char* name;
    DialogInput input;
    INT_PTR result;
    const char* handler;
  };
  const Case cases[] = {
      {"OK", DialogInput::click(IDOK), IDOK, "OnOK"},
      {"Enter", DialogInput::press(VK_RETURN), IDOK, "OnOK"},
      {"Cancel", DialogInput::click(IDCANCEL), IDCANCEL, "OnCancel"},
      {"Escape", DialogInput::press(VK_ESCAPE), IDCANCEL, "OnCancel"},
      {"close box", DialogInput::close(), IDCANCEL, "OnCancel"},
  };
  // A fresh dialog for each case; m_hWnd being null afterwards shows the window was destroyed and
  // its object unbound.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestDialog dialog;
    agent.input(c.input);
    EXPECT_EQ(dialog.DoModal(), c.result);
    // The slider's first paint comes between.
    EXPECT_EQ(dialog.events, (Events{"init", "customdraw 0", c.handler}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
  }
}

TEST_F(FrameworkDialog, NotificationsReachTheMessageMapInTheSystemsOrder) {
  CTestDialog dialog;
  // This step comes first, so it drops "init" and the first paint, leaving only what the inputs
  // cause.
  agent.step([&](HWND) { dialog.events.clear(); });
  agent.input(DialogInput::click(ids::kAutoCheck));
  agent.input(DialogInput::choose(ids::kList, 1));
  agent.input(DialogInput::type(ids::kEdit, u"12"));
  agent.input(DialogInput::slide(ids::kSlider, 7));
  agent.input(DialogInput::press(VK_F1));
  agent.input(DialogInput::press(VK_ESCAPE));
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::string thumb = std::to_string(TB_THUMBTRACK);
  // Choosing an entry gives selchange then closeup; the slide gives thumb track, a paint, thumb
  // position, end track, then the released capture; F1 comes before Escape's OnCancel.
  EXPECT_EQ(dialog.events, (Events{"apply 1", "selchange", "closeup", "update 1", "update 12",
                                   "hscroll " + thumb + " 1008", "customdraw 7",
                                   "hscroll " + std::to_string(TB_THUMBPOSITION) + " 1008",
                                   "hscroll " + std::to_string(TB_ENDTRACK) + " 1008", "released",
                                   "helpinfo 1008", "OnCancel"}));
}

TEST_F(FrameworkDialog, OwnerDrawIsReflectedToTheListsObject) {
  CTestDialog dialog;
  agent.step([&](HWND window) {
    EXPECT_EQ(dialog.m_drawn.drawn, (std::vector<int>{-1}));  // the first paint
    win::view_window(window);                                 // draws every entry
    EXPECT_EQ(dialog.m_drawn.drawn, (std::vector<int>{-1, 0}));
  });
  dialog.DoModal();
}

TEST_F(FrameworkDialog, TheParentIsDisabledForTheRunAndLeftAsItWas) {
  const HWND host = CreateWindowExW(0, u"HostWindow", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                    100, nullptr, nullptr, nullptr, nullptr);
  CWnd parent;
  // Attaching binds a permanent object, which FromHandle returns from then on.
  ASSERT_TRUE(parent.Attach(host));
  EXPECT_EQ(CWnd::FromHandle(host), &parent);
  {
    CTestDialog dialog(&parent);
    agent.step([&](HWND window) {
      EXPECT_FALSE(IsWindowEnabled(host));
      EXPECT_EQ(GetWindow(window, GW_OWNER), host);
    });
    agent.input(DialogInput::click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  // Detaching removes the binding but leaves the window, enabled again once the dialog has ended.
  EXPECT_EQ(parent.Detach(), host);
  EXPECT_EQ(CWnd::FromHandlePermanent(host), nullptr);
  EXPECT_TRUE(IsWindow(host));
  EXPECT_TRUE(IsWindowEnabled(host));
  DestroyWindow(host);
}

TEST_F(FrameworkDialog, WindowsWithoutAnObjectGetTemporaryOnes) {
  const HWND window = CreateWindowExW(0, u"Plain", u"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
  // FromHandle makes a temporary object on its first call and returns that same one until
  // AfxDeleteTempMap; FromHandlePermanent ignores temporary objects.
  CWnd* temporary = CWnd::FromHandle(window);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, window);
  EXPECT_EQ(CWnd::FromHandle(window), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  // Attaching a permanent object replaces the temporary one.
  CWnd permanent;
  EXPECT_TRUE(permanent.Attach(window));
  EXPECT_EQ(CWnd::FromHandle(window), &permanent);
  CWnd second;
  // A window has one permanent object at a time, so a second Attach fails.
  EXPECT_FALSE(second.Attach(window));
  // Destroying the window unbinds its object.
  DestroyWindow(window);
  EXPECT_EQ(permanent.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(window), nullptr);
  AfxDeleteTempMap();
}

TEST_F(FrameworkDialog, DataExchangeMovesValuesBothWaysWithoutNotifying) {
  CTestDialog dialog;
  dialog.m_nCheck = 1;
  // A prefix: the exchange selects "Presentation", index 1.
  dialog.m_strList = HT("pres");
  dialog.m_strEdit = HT("ab");
  agent.step([&](HWND window) {
    // The first exchange ran inside OnInitDialog without dispatching the edit's update.
    EXPECT_EQ(dialog.events, (Events{"init", "customdraw 0"}));
    EXPECT_EQ(IsDlgButtonChecked(window, ids::kAutoCheck), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(window, ids::kList, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(dialog.m_edit.GetLimitText(), 3u);
    EXPECT_EQ(dialog.m_slider.m_hWnd, GetDlgItem(window, ids::kSlider));
    // The framework's controls: a negative range keeps its sign, a selection its ends.
    dialog.m_slider.SetRange(-50, 50, TRUE);
    EXPECT_EQ(dialog.m_slider.GetRangeMin(), -50);
    dialog.m_slider.SetPos(-80);
    // The position is held within the range, so -80 becomes -50.
    EXPECT_EQ(dialog.m_slider.GetPos(), -50);
    dialog.m_edit.SetSel(1, 2);
    int start = 0;
    int end = 0;
    dialog.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // An empty text keeps the list's selection.
    dialog.m_strList.Empty();
    dialog.UpdateData(FALSE);
    EXPECT_EQ(SendDlgItemMessageW(window, ids::kList, CB_GETCURSEL, 0, 0), 1);
  });
  // Unchecks the box that was set from m_nCheck = 1, so OK stores 0.
  agent.input(DialogInput::click(ids::kAutoCheck));
  agent.input(DialogInput::choose(ids::kList, u"Standard"));
  agent.input(DialogInput::click(IDOK));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nCheck, 0);
  EXPECT_EQ(dialog.m_strList, CString(HT("Standard")));
  EXPECT_EQ(dialog.m_strEdit, CString(HT("ab")));
}

TEST_F(FrameworkDialog, ATooLongTextIsTakenThenRefusedOnceAndTheDialogStays) {
  CTestDialog dialog;
  agent.step([&](HWND window) {
    // SetDlgItemText ignores the edit's limit text.
    SetDlgItemTextW(window, ids::kEdit, u"-100");  // the program may set more than the limit
    dialog.events.clear();
  });
  agent.input(DialogInput::click(IDOK));
  agent.step([&](HWND window) {
    EXPECT_FALSE(win::dialog_ended(window));
    // DDX_Text stored the text before DDV_MaxChars refused it.
    EXPECT_EQ(dialog.m_strEdit, CString(HT("-100")));
    EXPECT_EQ(GetFocus(), GetDlgItem(window, ids::kEdit));
  });
  agent.input(DialogInput::click(IDCANCEL));
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // One message box only: Cancel runs no check.
  ASSERT_EQ(agent.texts(), std::vector<std::u16string>{u"Please enter no more than 3 characters."});
  EXPECT_EQ(dialog.events, (Events{"OnOK", "OnCancel"}));
}

TEST_F(FrameworkDialog, ANestedRunKeepsTheTemporaryObjectsOfTheHandlerThatStartedIt) {
  COuterDialog dialog;
  agent.input(DialogInput::click(ids::kHelpButton));
  agent.step([](HWND inner) { EXPECT_FALSE(IsWindowEnabled(GetWindow(inner, GW_OWNER))); });
  agent.input(DialogInput::click(IDOK));
  agent.step([](HWND outer) {
    WCHAR text[16];
    GetDlgItemTextW(outer, ids::kLabel, text, 16);
    EXPECT_EQ(std::u16string(text), u"after");
    EXPECT_TRUE(IsWindowEnabled(outer));
  });
  agent.input(DialogInput::press(VK_ESCAPE));
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.inner_result, IDOK);
}

TEST_F(FrameworkDialog, AModelessDialogLivesWithItsObject) {
  HWND window = nullptr;
  {
    CDialog status;
    // Create shows the modeless dialog; when status leaves scope, its window is destroyed with it.
    ASSERT_TRUE(status.Create(ids::kStatus));
    window = status.m_hWnd;
    EXPECT_TRUE(IsWindowVisible(window));
    status.SetDlgItemText(1042, HT(""));
    EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(window, 1042)), 0);
  }
  EXPECT_FALSE(IsWindow(window));
  CDialog missing;
  // A template id with no resource makes Create fail.
  EXPECT_FALSE(missing.Create(4242));
}

}  // namespace
