#include "rename_file_dlg.h"

#include "rename_pattern.h"
#include "resource.h"

CRenameFileDlg::CRenameFileDlg() : Dialog(IDD_RENAME_FILE) {}

bool CRenameFileDlg::OnInitDialog() {
  nameEdit_.Subclass(Item(IDC_RENAME_NAME));
  Dialog::OnInitDialog();
  ::SetFocus(nameEdit_.Handle());
  // Selected, as Windows' own edit fields come: typing replaces the name.
  ::SendMessageA(nameEdit_.Handle(), EM_SETSEL, 0, -1);
  return false;
}

// An empty name would leave the file called by its extension alone (".jpg"): it is refused, as
// Windows refuses it, and the dialog stays open.
void CRenameFileDlg::DoDataExchange(DataExchange& exchange) {
  if (exchange.Saving() && NamesNothing(ItemText(IDC_RENAME_NAME)))
    exchange.Refuse(IDC_RENAME_NAME, "A file name cannot be empty.");
  exchange.Text(IDC_RENAME_NAME, newName, kMaxName);
}
