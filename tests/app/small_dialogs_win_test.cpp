// The About, Tip of the Day and low-colour dialogs, opened and closed with their buttons; and the
// texts of every dialog of the program, each shown whole in its control.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "about_dlg.h"
#include "app_settings.h"
#include "low_color_dlg.h"
#include "resource.h"
#include "tip_dlg.h"
#include "ui_driver.h"

namespace {

// Copies the control's text into a zeroed 512-byte buffer, so a longer text comes back cut to 511
// characters, and an id with no control gives an empty string.
std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST(SmallDialogs, AboutShowsTheVersion) {
  CAboutDlg about;
  std::string version;
  // The lambda waits for the dialog's window to appear, so it has to act while DoModal below is
  // running; version is read before OK closes the window.
  UiDriver user([&] {
    HWND dialog = WaitForWindow("About Vireldan");
    ASSERT_TRUE(dialog);
    version = ItemText(dialog, IDC_VERSION);
    PressButton(dialog, IDOK);
  });
  // DoModal has to return the id of the button the lambda pressed, here IDOK.
  EXPECT_EQ(about.DoModal(nullptr), IDOK);
  EXPECT_EQ(version, "Vireldan Version 5.2");
}

// Each case sets the startup box and presses a button. dontShow is 1 only for a checked box closed
// with OK; an unchecked box gives 0 with either OK or Cancel.
TEST(SmallDialogs, TipShowsItsTextAndReportsTheChoice) {
  const struct {
    int button;
    int check;
    INT_PTR result;
    int dontShow;
  } cases[] = {{IDOK, BST_CHECKED, IDOK, 1}, {IDCANCEL, BST_UNCHECKED, IDCANCEL, 0}, {IDOK, BST_UNCHECKED, IDOK, 0}};
  for (const auto& c : cases) {
    // A new dialog is made for each case, so a dontShow left by one case cannot pass into the
    // next.
    CTipDlg tip("Press F11 to see a picture full screen.");
    std::string shown;
    UiDriver user([&] {
      HWND dialog = WaitForWindow("Tip of the Day");
      ASSERT_TRUE(dialog);
      shown = ItemText(dialog, IDC_TIPSTRING);
      ::CheckDlgButton(dialog, IDC_STARTUP, UINT(c.check));
      PressButton(dialog, c.button);
    });
    // The same text is given to every case and has to show whole in the tip control whichever
    // button is pressed.
    EXPECT_EQ(tip.DoModal(nullptr), c.result);
    EXPECT_EQ(shown, "Press F11 to see a picture full screen.");
    EXPECT_EQ(tip.dontShow, c.dontShow);
  }
}

TEST(SmallDialogs, LowColourStoresDontWarnOnContinueOnly) {
  for (const int button : {IDCANCEL, IDOK}) {
    // Resetting to 0 before each press means the check below sees only what this press stored.
    // Cancel must leave the 0 in place even with the box checked, and OK must store 1.
    g_settings.mainOptions.dontwarn256 = 0;
    CLowColorDlg advice;
    UiDriver user([&] {
      HWND dialog = WaitForWindow("Higher color resolution recommended");
      ASSERT_TRUE(dialog);
      ::CheckDlgButton(dialog, IDC_DONTWARN, BST_CHECKED);
      PressButton(dialog, button);
    });
    EXPECT_EQ(advice.DoModal(nullptr), button);
    EXPECT_EQ(g_settings.mainOptions.dontwarn256, button == IDOK ? 1 : 0);
  }
}

// A static text the dialog's font wraps to more lines than its control holds is cut off.
std::string CutTexts(HWND dialog) {
  std::string cut;
  // Measures in a DC of the dialog with the dialog's own font, so the wrapping matches what the
  // controls draw. The old object is kept so it can be put back before the DC is released.
  HDC dc = ::GetDC(dialog);
  HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageA(dialog, WM_GETFONT, 0, 0)));
  for (HWND item = ::GetWindow(dialog, GW_CHILD); item; item = ::GetWindow(item, GW_HWNDNEXT)) {
    char name[32] = {};
    ::GetClassNameA(item, name, sizeof name);
    const LONG style = ::GetWindowLongA(item, GWL_STYLE);
    const LONG kind = style & SS_TYPEMASK;
    // Only the left, centred and right static styles wrap their text; every other class and static
    // kind is skipped.
    if (lstrcmpiA(name, "Static") != 0 || (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT)) continue;
    char text[512] = {};
    ::GetWindowTextA(item, text, sizeof text);
    RECT area;
    ::GetClientRect(item, &area);
    // With DT_CALCRECT and DT_WORDBREAK, DrawText keeps the width and moves the bottom down to fit
    // the wrapped lines. For example, a control 16 px tall whose text wraps to two 16 px lines
    // gets a bottom of 32, so its text is listed. A single word wider than the control moves right
    // past the edge instead.
    RECT needed = area;
    // Without SS_NOPREFIX the control hides each single & as a mnemonic mark, so the text is
    // measured the same way.
    const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
    ::DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | prefix);
    // Each cut text is added as a space and the quoted text, so an empty result means nothing was
    // cut.
    if (needed.bottom > area.bottom || needed.right > area.right) cut += std::string(" \"") + text + "\"";
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(dialog, dc);
  return cut;
}

// Returning FALSE for every message leaves every message to default dialog handling, so any
// template opens without the program's own dialog code.
INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The window's vector comes through the enumeration's lParam. Each name is stored as given,
// whether a string or an integer id, and TRUE keeps the enumeration going.
BOOL CALLBACK AddDialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<LPSTR>*>(names)->push_back(name);
  return TRUE;
}

TEST(SmallDialogs, EveryTextOfEveryDialogShowsWhole) {
  // Registers the common-control window classes, so templates that use them can be created.
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&classes);
  HMODULE module = ::GetModuleHandleA(nullptr);
  std::vector<LPSTR> names;
  ::EnumResourceNamesA(module, LPCSTR(RT_DIALOG), AddDialog, LONG_PTR(&names));
  // The pages of the property sheets are child windows: they need a parent to open.
  HWND host = ::CreateWindowA("Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, module, nullptr);
  int opened = 0;
  bool sawAutoRename = false;
  for (LPSTR name : names) {
    HWND dialog = ::CreateDialogParamA(module, name, host, PlainDialog, 0);
    if (!dialog) continue;  // a dialog of controls only the running program registers
    ++opened;
    // Compares the name as a pointer, which matches only when the template is named by the integer
    // id itself.
    sawAutoRename |= name == MAKEINTRESOURCEA(IDD_AUTO_RENAME);
    char caption[128] = {};
    ::GetWindowTextA(dialog, caption, sizeof caption);
    // On failure, reports the template by its numeric name and caption along with the list of cut
    // texts.
    EXPECT_EQ(CutTexts(dialog), "") << "dialog " << ULONG_PTR(name) << " \"" << caption << "\"";
    ::DestroyWindow(dialog);
  }
  ::DestroyWindow(host);
  // Shows that the enumeration really reached the program's dialogs, so an empty list cannot pass
  // unnoticed.
  EXPECT_TRUE(sawAutoRename);
  // Together with the skip above, this makes any template that fails to open fail the test.
  EXPECT_EQ(opened, int(names.size()));
}

}  // namespace
