/*
 * Builds the texts and message boxes for failed renames, hiding the optional progress window while
 * each box is up.
 */
#include "rename_failure_box.h"

#include "app.h"
#include "failure_list_text.h"
#include "progress_window.h"

namespace {

// The progress window is hidden so that it cannot cover the box, and is shown again once the user
// has answered.
void Tell(HWND owner, CProgressWnd* progress, const std::string& text) {
  if (progress) progress->Show(false);
  ::MessageBoxA(owner, text.c_str(), MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
  if (progress) progress->Show(true);
}

}  // namespace

std::string SystemReason(DWORD error) {
  char text[512] = {};
  ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
  std::string reason = text;
  while (!reason.empty() && std::string("\r\n .").find(reason.back()) != std::string::npos) reason.pop_back();
  // When the system has no text for the code, the number itself is shown instead, for example
  // "Error 1234".
  return reason.empty() ? "Error " + std::to_string(error) : reason;
}

std::string RenameFailureReason(const std::string& newName, DWORD error) {
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return "There is already a file named " + newName + ".";
  return SystemReason(error);
}

bool AskToGoOnRenaming(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason) {
  if (progress) progress->Show(false);
  const std::string text = "Unable to rename:\n" + oldName + "\n" + reason + "\nContinue?";
  const bool goOn = ::MessageBoxA(owner, text.c_str(), MessageCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  // When the user stops, the progress window stays hidden, since it is not needed again.
  if (progress && goOn) progress->Show(true);
  return goOn;
}

void TellRenameFailure(HWND owner, CProgressWnd* progress, const std::string& oldName, const std::string& reason) {
  Tell(owner, progress, "Unable to rename:\n" + oldName + "\n" + reason);
}

void TellNamesKept(HWND owner, CProgressWnd* progress, const std::vector<std::string>& names) {
  const std::string text = FailureListText(
      "These files keep their names, since the names they were to take stay with files that were not renamed:", names);
  // Only a non-empty text brings up a box.
  if (!text.empty()) Tell(owner, progress, text);
}
