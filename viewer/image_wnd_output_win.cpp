// What leaves the image window: saving under a new name (and the question before a modified
// picture closes), the desktop wallpaper, the clipboard and printing.
#include "app.h"
#include "app_settings.h"
#include "clipboard_copy.h"
#include "command_ids.h"
#include "desktop_wallpaper.h"
#include "dialog.h"
#include "frame_link.h"
#include "image_edit_rules.h"
#include "image_wnd.h"
#include "image_wnd_commands.h"
#include "panes.h"
#include "program_state.h"
#include "resource.h"
#include "save_image_as.h"
#include "save_image_dialog_rules.h"

namespace {

// The dialogs' Yes is OK.
bool AskYes(HWND owner, int templateId) { return Dialog(templateId).DoModal(owner) == IDOK; }

void RefreshThumbnails() {
  if (ThumbnailPaneWindow()) RefreshThumbnailPane();
}

void SaveAs(CImageWnd& window, UINT) { window.SaveAs(); }

void SaveWallpaper(CImageWnd& window, UINT) { MakeDesktopWallpaper(window.Handle(), window.image_); }

void CopyToClipboard(CImageWnd& window, UINT) {
  if (!CopyPictureToClipboard(window.Handle(), window.image_))
    ::MessageBoxA(window.Handle(), "The picture could not be copied to the clipboard.", MessageCaption(),
                  MB_OK | MB_ICONEXCLAMATION);
}

// A modified picture prints as it is now; otherwise the file prints.
void Print(CImageWnd& window, UINT) {
  window.interacted_ = true;
  if (!g_program.mainFrame) return;
  if (window.modified_)
    g_program.mainFrame->PrintImage(&window.image_);
  else
    g_program.mainFrame->PrintImageFile(window.FilePath());
}

const ImageWindowCommand kOutputCommands[] = {
    {ID_IMAGE_SAVE_AS, ID_IMAGE_SAVE_AS, SaveAs, nullptr},
    {ID_SAVE_WALLPAPER, ID_SAVE_WALLPAPER, SaveWallpaper, nullptr},
    {ID_COPY_TO_CLIPBOARD, ID_COPY_TO_CLIPBOARD, CopyToClipboard, nullptr},
    {ID_FILE_PRINT, ID_FILE_PRINT, Print, nullptr},
};

}  // namespace

const ImageWindowCommand* OutputCommandFor(UINT id) { return ImageWindowCommandFor(kOutputCommands, id); }

// The window takes the saved file's name and folder only once the file is written: a failed
// save leaves the window modified and showing its old name.
int CImageWnd::SaveAs() {
  interacted_ = true;
  const bool optionsAsked = SaveOptionsAsked();
  if ((holdsReduced_ || ShownReduced(!panZoom_, image_.m_scaleNum, image_.m_scaleDen, image_.m_origWidth)) &&
      !AskYes(Handle(), IDD_RESOLUTION_LOST))
    return 0;
  std::string saved;
  const SaveAsOutcome outcome = SaveImageAs(Handle(), image_, fileName_, optionsAsked, saved);
  if (outcome == SaveAsOutcome::kCancelled) RefreshThumbnails();
  if (outcome != SaveAsOutcome::kSaved) return 0;
  modified_ = false;
  fileName_ = FileNameOfPath(saved);
  folder_ = saved.substr(0, saved.size() - fileName_.size());
  path_ = saved;
  holdsReduced_ = false;  // the file now holds what the window does
  if (!panZoom_) {
    image_.m_origWidth = image_.m_width;
    image_.m_origHeight = image_.m_height;
    image_.m_scaleNum = image_.m_scaleDen = 1;
  }
  UpdateTitle();
  RefreshThumbnails();
  return 1;
}

bool CImageWnd::ClosingAsks() const { return modified_ && !g_settings.preferences.dontconfirm; }

// A box, dialog, menu or crop rectangle of this window's own (this question, the save it leads
// to, an edit's message) leaves the main frame working: its Close All, its exit or its limit on
// open windows can ask again meanwhile, and the window must not go while that code still runs on
// it. The window comes to the front before it asks, so the user sees which picture is meant
// (Close All and the exit ask from behind the main frame).
bool CImageWnd::ConfirmClose() {
  if (OuterCodeRunning()) return false;
  if (!ClosingAsks()) return true;
  if (::IsIconic(Handle())) ::ShowWindow(Handle(), SW_RESTORE);
  ::SetForegroundWindow(Handle());
  ::BringWindowToTop(Handle());
  const INT_PTR answer = Dialog(IDD_SAVE_MODIFIED).DoModal(Handle());
  return answer == IDNO || (answer == IDOK && SaveAs() != 0);
}
