#include "auto_rename_dlg.h"

#include "number_text.h"
#include "rename_pattern.h"
#include "resource.h"

CAutoRenameDlg::CAutoRenameDlg() : Dialog(IDD_AUTO_RENAME) {}

bool CAutoRenameDlg::OnInitDialog() {
  formatEdit_.Subclass(Item(IDC_RENAME_FORMAT));
  return Dialog::OnInitDialog();
}

// A format that names only an extension (".#") would leave every file called by its extension
// alone: it is refused as the Rename file dialog refuses an empty name.
void CAutoRenameDlg::DoDataExchange(DataExchange& exchange) {
  if (exchange.Saving() && PatternNamesOnlyAnExtension(ItemText(IDC_RENAME_FORMAT)))
    exchange.Refuse(IDC_RENAME_FORMAT, "A file name cannot be empty.");
  exchange.Text(IDC_RENAME_FORMAT, format, 150);
  exchange.Text(IDC_RENAME_FIRST_NUMBER, firstNumberText, 5);
}

// A first number that is no number would number the files from whatever was there before: the
// user is told and the dialog stays open. It is read in decimal only, since a leading zero is
// natural here ("08" is 8) and must not turn it octal.
void CAutoRenameDlg::OnOK() {
  int number = 0;
  if (!ParseDecimalInt(ItemText(IDC_RENAME_FIRST_NUMBER), number)) {
    ::MessageBoxA(Handle(), "Please enter a number.", "Auto Rename", MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(Item(IDC_RENAME_FIRST_NUMBER));
    return;
  }
  if (!UpdateData(true)) return;
  firstNumber = number;
  EndDialog(IDOK);
}
