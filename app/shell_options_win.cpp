#include "shell_options.h"

#include <vector>

#include "app.h"
#include "dialog.h"
#include "profile.h"
#include "resource.h"

namespace {

constexpr char kFolderVerb[] = "Folder\\Shell\\Vireldan";

// The file's path is quoted in both verbs: a path with blanks would otherwise reach the program
// as several arguments, of which it takes the first.
bool RegisterProgId(const std::string& program) {
  const std::string quoted = "\"" + program + "\"";
  bool written = SetClassesDefaultValue(std::string(kShellProgId) + "\\shell\\open\\command", quoted + " \"%1\"");
  written &= SetClassesDefaultValue(std::string(kShellProgId) + "\\shell\\open\\ddeexec", "open %1");
  written &= SetClassesDefaultValue(std::string(kShellProgId) + "\\DefaultIcon", program + ",0");
  written &= SetClassesDefaultValue(std::string(kShellProgId) + "\\shell\\print\\command", quoted + " /p \"%1\"");
  written &= SetClassesDefaultValue(std::string(kShellProgId) + "\\shell\\print\\ddeexec", "print %1");
  return written;
}

// Takes the type's extensions, remembering each previous owner; our own ProgID is never
// remembered as an owner, or switching the type off would keep it ours.
bool ClaimType(Profile& profile, int type) {
  bool written = true;
  for (const std::string& extension : ShellTypeExtensions(type)) {
    const std::string owner = ClassesDefaultValue(extension);
    if (owner != kShellProgId) profile.WriteString(kShellRemoveSection, extension, owner);
    written &= SetClassesDefaultValue(extension, kShellProgId);
  }
  return written;
}

bool SetFolderVerb(bool on, const std::string& program) {
  if (on) return SetClassesDefaultValue(std::string(kFolderVerb) + "\\command", "\"" + program + "\" \"%1\"");
  ::RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(kFolderVerb) + "\\command").c_str());
  const LONG status = ::RegDeleteKeyA(HKEY_CLASSES_ROOT, kFolderVerb);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

class CShellOptionsDlg : public Dialog {
 public:
  explicit CShellOptionsDlg(ShellChoices& choices) : Dialog(IDD_SHELL_OPTIONS), choices_(choices) {}

 protected:
  void DoDataExchange(DataExchange& exchange) override {
    // In the order of the types.
    const int boxes[] = {IDC_SHELL_JPG, IDC_SHELL_GIF, IDC_SHELL_TIF, IDC_SHELL_BMP, IDC_SHELL_PNG, IDC_SHELL_PCX};
    for (int type = 0; type < kShellTypeCount; ++type) exchange.Check(boxes[type], choices_.types[type]);
    exchange.Check(IDC_SHELL_FOLDER, choices_.folderVerb);
  }

 private:
  ShellChoices& choices_;
};

}  // namespace

ShellChoices ReadShellChoices(Profile& profile) {
  ShellChoices choices;
  for (int type = 0; type < kShellTypeCount; ++type) choices.types[type] = profile.GetInt(kShellTypesSection, kShellTypeNames[type], 0);
  choices.folderVerb = profile.GetInt(kShellTypesSection, "ofold", 0);
  return choices;
}

namespace {

void WriteRegistryAndChoices(Profile& profile, const ShellChoices& old, const ShellChoices& wanted,
                             const std::string& programPath) {
  if (bool(wanted.folderVerb) != bool(old.folderVerb) && SetFolderVerb(wanted.folderVerb != 0, programPath))
    profile.WriteInt(kShellTypesSection, "ofold", wanted.folderVerb ? 1 : 0);
  if (!RegisterProgId(programPath)) return;  // without our own ProgID no type can be ours
  for (int type = 0; type < kShellTypeCount; ++type) {
    const bool on = wanted.types[type] != 0, was = old.types[type] != 0;
    if (on == was) continue;
    if (on ? ClaimType(profile, type) : GiveShellTypeBack(profile, type))
      profile.WriteInt(kShellTypesSection, kShellTypeNames[type], on ? 1 : 0);
  }
}

}  // namespace

bool ApplyShellChoices(Profile& profile, const ShellChoices& old, const ShellChoices& wanted,
                       const std::string& programPath) {
  WriteRegistryAndChoices(profile, old, wanted, programPath);
  // The registry has changed for good: the choices and the owners to give the types back to must
  // not wait for the end of the program, which a crash or a log-off may never reach.
  return profile.Flush();
}

void RunShellOptions(HWND owner) {
  Profile& profile = App::Instance()->GetProfile();
  const ShellChoices old = ReadShellChoices(profile);
  ShellChoices wanted = old;
  CShellOptionsDlg dialog(wanted);
  if (dialog.DoModal(owner) != IDOK) return;
  char program[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (!ApplyShellChoices(profile, old, wanted, program))
    ::MessageBoxA(owner,
                  "The shell options could not be saved.\nThe file types are registered as chosen, but the next "
                  "Shell options may not show these choices or give the types back to their programs.",
                  MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
}
