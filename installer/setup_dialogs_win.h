#pragma once
// The installer's dialog boxes: plain dialog procedures over the templates of unfurl.rc.
#include <windows.h>

#include <string>

struct InstallChoices {
  std::string target;
  bool startMenuLink = true;
  bool desktopLink = true;
};

// Each returns 1 for the dialog's OK button ("Accept", "Install", "REPLACE", "OK"), 0 for Cancel.
INT_PTR ShowAgreement();
INT_PTR ShowOptions(InstallChoices& choices);
INT_PTR ShowMessageDialog(int id);  // help, completion, replace and checksum dialogs

// Under QUIET nobody is there to answer a box: from then on the messages below go to standard
// error instead of a box, and the exit code tells how the installation ended.
void SetUnattended(bool unattended);

// A message with its caption, in a box (exclamation icon) or on standard error.
void ShowInstallMessage(const std::string& text, const char* caption);
// A failure, captioned "Install error".
void ShowInstallError(const std::string& text);
