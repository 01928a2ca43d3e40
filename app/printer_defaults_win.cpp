/*
 * Keeps the default printer's DEVMODE and DEVNAMES global handles for the print commands; the
 * object owns them and frees them in the destructor or when Replace swaps in new ones. Load fills
 * them from the system default, RunSetupDialog lends them to Print Setup and takes back what it
 * returns, and FollowDefaultPrinter reloads them on setting messages unless Print Setup is open.
 * ForceColour follows each of these replacements, so the kept DEVMODE asks for colour.
 * CreatePrinterDC reads the names and settings back out of the blocks.
 */
#include "printer_defaults.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "global_memory.h"

PrinterDefaults::~PrinterDefaults() {
  if (devMode_) ::GlobalFree(devMode_);
  if (devNames_) ::GlobalFree(devNames_);
}

bool PrinterDefaults::Load() {
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_RETURNDEFAULT;
  // With PD_RETURNDEFAULT no dialog is shown; false when there is no printer or the call fails,
  // and the kept handles stay as they were.
  if (!::PrintDlgA(&dialog)) return false;
  Replace(dialog.hDevMode, dialog.hDevNames);
  return true;
}

bool PrinterDefaults::KeepsDefault() const {
  GlobalLockScope names(devNames_);
  // Nothing kept counts as the default, so a first printer can still be adopted; otherwise the
  // dialog's DN_DEFAULTPRN flag decides.
  return !names.data() ||
         (names.size() >= sizeof(DEVNAMES) && (static_cast<const DEVNAMES*>(names.data())->wDefault & DN_DEFAULTPRN));
}

// Windows announces many settings without a section, and "windows" holds more than the default
// printer: only another default printer replaces the kept settings, so that what the user chose
// in Print Setup for the default printer stays.
void PrinterDefaults::FollowDefaultPrinter(UINT message, const char* what) {
  if (settingUp_ || !KeepsDefault()) return;
  if (message == WM_DEVMODECHANGE) {
    // Only the kept printer's own change reloads; Load then replaces Print Setup's choices with
    // that printer's new defaults.
    if (what && GetPrinterName() == what && Load()) ForceColour();
    return;
  }
  if (message != WM_SETTINGCHANGE || (what && ::lstrcmpiA(what, "windows") != 0)) return;
  // A second object loads the current default to compare names; on a match its destructor frees
  // its handles, leaving the kept settings untouched.
  PrinterDefaults system;
  if (!system.Load() || system.GetPrinterName() == GetPrinterName()) return;
  Replace(system.devMode_, system.devNames_);
  // Ownership has moved to this object; without the reset the temporary's destructor would free
  // the handles now kept.
  system.devMode_ = system.devNames_ = nullptr;
  ForceColour();
}

void PrinterDefaults::Replace(HGLOBAL devMode, HGLOBAL devNames) {
  // The dialog may hand back the very handles it was given, and those must not be freed.
  if (devMode_ && devMode_ != devMode) ::GlobalFree(devMode_);
  if (devNames_ && devNames_ != devNames) ::GlobalFree(devNames_);
  devMode_ = devMode;
  devNames_ = devNames;
}

bool PrinterDefaults::RunSetupDialog(HWND owner) {
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_PRINTSETUP;
  dialog.hDevMode = devMode_;
  dialog.hDevNames = devNames_;
  // Blocks FollowDefaultPrinter while the dialog's modal loop runs, since the dialog works on the
  // kept handles.
  settingUp_ = true;
  const bool chosen = ::PrintDlgA(&dialog) != 0;
  settingUp_ = false;
  if (chosen) Replace(dialog.hDevMode, dialog.hDevNames);
  // Applied on cancel as well, so the kept settings ask for colour either way.
  ForceColour();
  return chosen;
}

void PrinterDefaults::ForceColour() {
  GlobalLockScope lock(devMode_);
  if (lock.data() && lock.size() >= sizeof(DEVMODEA)) static_cast<DEVMODEA*>(lock.data())->dmColor = DMCOLOR_COLOR;
}

std::string PrinterDefaults::GetPrinterName() const {
  GlobalLockScope lock(devMode_);
  if (!lock.data() || lock.size() < CCHDEVICENAME) return std::string();
  const char* name = static_cast<const char*>(lock.data());
  // strnlen stops at CCHDEVICENAME, since a name that fills the field has no terminator inside it.
  return std::string(name, ::strnlen(name, CCHDEVICENAME));
}

HDC PrinterDefaults::CreatePrinterDC() {
  GlobalLockScope names(devNames_);
  if (!names.data() || names.size() < sizeof(DEVNAMES)) return nullptr;
  const DEVNAMES* offsets = static_cast<const DEVNAMES*>(names.data());
  const char* base = static_cast<const char*>(names.data());
  const size_t size = names.size();
  // The names are offsets into the block; one that points outside it means no usable printer.
  for (const WORD offset : {offsets->wDriverOffset, offsets->wDeviceOffset, offsets->wOutputOffset})
    if (offset >= size || !::memchr(base + offset, 0, size - offset)) return nullptr;
  GlobalLockScope mode(devMode_);
  const DEVMODEA* settings =
      mode.data() && mode.size() >= sizeof(DEVMODEA) ? static_cast<const DEVMODEA*>(mode.data()) : nullptr;
  return ::CreateDCA(base + offsets->wDriverOffset, base + offsets->wDeviceOffset, nullptr, settings);
}
