/*
 * Runs the installer's modal dialogs and reports its messages. Each Show function starts a dialog
 * from a resource template with one of the procedures below, and every procedure ends through
 * HandleCommonMessage, so OK returns 1 and Cancel returns 0. The options dialog reads and writes
 * the caller's InstallChoices through a pointer it receives when it is created. SetUnattended sets
 * a flag in this file, and while that flag is set every later ShowInstallMessage writes to
 * standard error instead of opening a box.
 */
#include "setup_dialogs_win.h"

#include "unfurl_resource.h"

namespace {

// Read by ShowInstallMessage; false until SetUnattended is called.
bool g_unattended = false;

void CenterWindowOnScreen(HWND window) {
  RECT desktop, own;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  ::GetWindowRect(window, &own);
  // The window is centred by the difference of the sizes: a 400-pixel window on a 1920-pixel
  // desktop starting at 0 gets its left edge at (1920 - 400) / 2 = 760.
  const int width = own.right - own.left, height = own.bottom - own.top;
  ::MoveWindow(window, desktop.left + (desktop.right - desktop.left - width) / 2,
               desktop.top + (desktop.bottom - desktop.top - height) / 2, width, height, FALSE);
}

// The OK button ends with 1, Cancel (and the close box) with 0; the dialog is centred.
bool HandleCommonMessage(HWND dialog, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) CenterWindowOnScreen(dialog);
  if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return false;
  ::EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
  return true;
}

INT_PTR CALLBACK MessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Returning TRUE on WM_INITDIALOG lets the dialog manager give the focus to the default control.
  return HandleCommonMessage(dialog, message, wParam) || message == WM_INITDIALOG;
}

std::string AgreementText() {
  const HRSRC resource = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_AGREEMENT_TEXT), "BINTXT");
  const HGLOBAL loaded = resource ? ::LoadResource(nullptr, resource) : nullptr;
  const char* text = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
  // A resource that is missing or cannot be loaded leaves the text box empty and does not stop the
  // dialog.
  if (!text) return "";
  // An edit control breaks lines only at CR LF.
  std::string result;
  for (const char* c = text; c != text + ::SizeofResource(nullptr, resource); ++c) {
    // A LF that already follows a CR is copied as it is, so text that already uses CR LF is not
    // doubled.
    if (*c == '\n' && (result.empty() || result.back() != '\r')) result += '\r';
    result += *c;
  }
  return result;
}

// The text opens unselected, with "Accept" as the focus.
INT_PTR CALLBACK AgreementDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_INITDIALOG) return HandleCommonMessage(dialog, message, wParam);
  HandleCommonMessage(dialog, message, wParam);
  ::SetDlgItemTextA(dialog, IDC_AGREEMENT_TEXT, AgreementText().c_str());
  ::SetFocus(::GetDlgItem(dialog, IDOK));
  // FALSE tells the dialog manager that the focus was set here, so the focus stays on the Accept
  // button.
  return FALSE;
}

INT_PTR CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Set on WM_INITDIALOG from the InstallChoices address that ShowOptions passes, and used on
  // later messages of the same dialog.
  static InstallChoices* choices = nullptr;
  if (message == WM_INITDIALOG) {
    choices = reinterpret_cast<InstallChoices*>(lParam);
    ::SendDlgItemMessageA(dialog, IDC_TARGET, EM_LIMITTEXT, MAX_PATH - 1, 0);
    ::SetDlgItemTextA(dialog, IDC_TARGET, choices->target.c_str());
    ::CheckDlgButton(dialog, IDC_START_MENU_LINK, choices->startMenuLink ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_DESKTOP_LINK, choices->desktopLink ? BST_CHECKED : BST_UNCHECKED);
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDC_OPTIONS_HELP) {
    ShowMessageDialog(IDD_HELP);
    return TRUE;
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    // The edit box is limited to MAX_PATH - 1 characters, so its text and the terminator fit in
    // this buffer.
    char target[MAX_PATH] = {};
    ::GetDlgItemTextA(dialog, IDC_TARGET, target, MAX_PATH);
    choices->target = target;
    choices->startMenuLink = ::IsDlgButtonChecked(dialog, IDC_START_MENU_LINK) == BST_CHECKED;
    choices->desktopLink = ::IsDlgButtonChecked(dialog, IDC_DESKTOP_LINK) == BST_CHECKED;
  }
  // On OK the choices are stored above before this call ends the dialog; Cancel leaves them as
  // they were.
  return HandleCommonMessage(dialog, message, wParam) || message == WM_INITDIALOG;
}

}  // namespace

INT_PTR ShowAgreement() { return ::DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_AGREEMENT), nullptr, AgreementDlgProc, 0); }

INT_PTR ShowOptions(InstallChoices& choices) {
  return ::DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_OPTIONS), nullptr, OptionsDlgProc, LPARAM(&choices));
}

INT_PTR ShowMessageDialog(int id) {
  return ::DialogBoxParamA(nullptr, MAKEINTRESOURCEA(id), ::GetActiveWindow(), MessageDlgProc, 0);
}

void SetUnattended(bool unattended) { g_unattended = unattended; }

void ShowInstallMessage(const std::string& text, const char* caption) {
  if (!g_unattended) {
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // For an error this gives a line such as "Install error: " followed by the text and CR LF.
  const std::string line = std::string(caption) + ": " + text + "\r\n";
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}

void ShowInstallError(const std::string& text) { ShowInstallMessage(text, "Install error"); }
