/*
 * Builds a dialog from its template, either modal or modeless. StaticDialogProc ties the object to
 * the window when WM_INITDIALOG arrives carrying it, then hands every message to DialogProc.
 * DialogProc tries reflection first, then its own cases, then OnMessage. UpdateData runs
 * DoDataExchange in either direction. EndDialog ends or destroys the dialog by the modal_ flag,
 * which must be set before the window exists.
 */
#include "dialog.h"

#include <vector>

#include "app.h"
#include "help_context.h"
#include "unexpected_failure.h"

const char* MessageCaption() {
  const App* app = App::Instance();
  // With no application or an empty title this gives null, so MessageBoxA falls back to the
  // system's default caption.
  return app && !app->Title().empty() ? app->Title().c_str() : nullptr;
}

Dialog::Dialog(int templateId, HINSTANCE resources)
    : templateId_(templateId), resources_(resources ? resources : ::GetModuleHandleA(nullptr)) {}

INT_PTR Dialog::DoModal(HWND parent) {
  // This is set before the call because the dialog's messages, and any EndDialog from them, arrive
  // while DialogBoxParamA is still running.
  modal_ = true;
  return ::DialogBoxParamA(resources_, MAKEINTRESOURCEA(templateId_), parent, StaticDialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateModeless(HWND parent) {
  modal_ = false;
  return ::CreateDialogParamA(resources_, MAKEINTRESOURCEA(templateId_), parent, StaticDialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
  if (modal_)
    ::EndDialog(Handle(), result);
  else
    Destroy();
}

bool Dialog::UpdateData(bool saving) {
  DataExchange exchange(Handle(), saving);
  DoDataExchange(exchange);
  if (!exchange.Failed()) return true;
  ::MessageBoxA(Handle(), exchange.FailureMessage().c_str(), MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
  // The failing control gets the focus with all its text selected (EM_SETSEL 0 to -1), so the user
  // can type over the rejected value.
  HWND control = Item(exchange.FailedControl());
  ::SetFocus(control);
  ::SendMessageA(control, EM_SETSEL, 0, -1);
  return false;
}

std::string Dialog::ItemText(int id) const {
  HWND item = Item(id);
  // The two spare characters leave room for the terminator. The string is cut at the first NUL, so
  // an overstated length only leaves zeros unread: "abc" gives a buffer of 5.
  std::vector<char> text(size_t(::GetWindowTextLengthA(item)) + 2, '\0');
  ::GetWindowTextA(item, text.data(), int(text.size()));
  return std::string(text.data());
}

void Dialog::SetItemText(int id, const std::string& text) { ::SetDlgItemTextA(Handle(), id, text.c_str()); }

bool Dialog::PreTranslateMessage(MSG& message) {
  // A modeless dialog gets its keyboard navigation here; a modal one runs its own loop.
  return !modal_ && Handle() && ::IsDialogMessageA(Handle(), &message);
}

DWORD Dialog::HelpContext() const { return ResourceHelpContext(templateId_); }

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool Dialog::OnCommand(int id, int) {
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  // A question's No is an answer of its own: Escape and the close box mean Cancel, not No.
  if (id == IDNO) {
    EndDialog(IDNO);
    return true;
  }
  return false;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

// Templates carry no position of their own: a dialog opens over the middle of the window that owns it
// (or of the screen), and never partly off the screen.
void Dialog::CenterOverOwner() {
  // A child dialog is placed by its parent, so it is not moved.
  if (::GetWindowLongA(Handle(), GWL_STYLE) & WS_CHILD) return;
  RECT own = {}, work = {};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HWND owner = ::GetWindow(Handle(), GW_OWNER);
  // A hidden, minimized or unreadable owner counts as absent, and the dialog centres on the work
  // area.
  if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner) || !::GetWindowRect(owner, &own)) own = work;
  RECT mine = {};
  ::GetWindowRect(Handle(), &mine);
  const int width = mine.right - mine.left, height = mine.bottom - mine.top;
  int x = (own.left + own.right - width) / 2, y = (own.top + own.bottom - height) / 2;
  // The right and bottom clamps run before the left and top ones, so a dialog larger than the work
  // area keeps its top-left corner on screen. Example: work area 0 to 1024, owner 800 to 1200,
  // width 300 gives x = 850, then 724.
  if (x + width > work.right) x = work.right - width;
  if (y + height > work.bottom) y = work.bottom - height;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  ::SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Dialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent before WM_INITDIALOG find no object and return FALSE, leaving them to the dialog
  // manager.
  Dialog* self = static_cast<Dialog*>(FromHandle(hwnd));
  if (!self && message == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    self->Attach(hwnd);
  }
  if (!self) return FALSE;
  INT_PTR handled = FALSE;
  try {
    handled = self->DialogProc(message, wParam, lParam);
  } catch (...) {
    ReportUnexpectedFailure(std::current_exception());
    handled = FALSE;  // the dialog manager's own handling keeps the dialog sound
  }
  if (message == WM_NCDESTROY) {
    // The window is detached before OnFinalMessage, and nothing touches self after that call.
    self->DetachOnFinalMessage();
    self->OnFinalMessage();
  }
  return handled;
}

INT_PTR Dialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Reflect(message, wParam, lParam, result)) {
    ::SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, result);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowContextHelpId(Handle(), HelpContext());
      CenterOverOwner();
      return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      // F1 on any of its controls or in a message box it owns.
      if (App::Instance()) App::Instance()->OnHelp(Handle(), HelpContext());
      ::SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, TRUE);
      return TRUE;
    default:
      break;
  }
  // FALSE lets the dialog manager apply its default handling.
  if (!OnMessage(message, wParam, lParam, result)) return FALSE;
  ::SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, result);
  return TRUE;
}
