/*
 * Asks what to do with a file whose name is already taken at the destination, showing the sizes
 * and a preview of both files. OnInitDialog fills in the name and sizes, cuts the dialog short and
 * starts loading both pictures in the background. Each picture arrives as WM_IMAGE_LOADED;
 * OnImageLoaded then restores the full height and shows the picture in the preview its sequence
 * number names. A button from kButtons stores its choice and ends the dialog; Help leaves it open.
 */
#include "file_collision_dlg.h"

#include <cstdio>

#include "file_tests.h"
#include "image_load.h"
#include "private_messages.h"
#include "program_help.h"
#include "resource.h"

namespace {

constexpr int kPreviewInset = 3;  // inside the etched frame

struct ButtonChoice {
  int id;
  CollisionChoice choice;
};

// Every one of these, Cancel too, ends the dialog with IDOK, so the caller learns the answer from
// choice.
constexpr ButtonChoice kButtons[] = {
    {IDC_COLLISION_SKIP, CollisionChoice::kSkip},           {IDC_COLLISION_SKIP_ALL, CollisionChoice::kSkipAll},
    {IDC_COLLISION_SUFFIX, CollisionChoice::kSuffix},       {IDC_COLLISION_SUFFIX_ALL, CollisionChoice::kSuffixAll},
    {IDC_COLLISION_REPLACE, CollisionChoice::kReplace},     {IDC_COLLISION_REPLACE_ALL, CollisionChoice::kReplaceAll},
    {IDC_COLLISION_CANCEL, CollisionChoice::kCancel},
};

std::string KilobytesText(int64_t bytes) {
  char text[32];
  // The count is in whole kilobytes, rounded down: 1500 bytes shows as "1 Kbytes", and anything
  // under 1024 as "0 Kbytes".
  std::snprintf(text, sizeof text, "%i Kbytes", int(bytes / 1024));
  return text;
}

// A control's rectangle in its dialog's client coordinates.
RECT ItemRect(HWND dialog, int id) {
  RECT area = {};
  // Window rectangles are in screen coordinates; mapping both corners from the desktop turns them
  // into the dialog's client coordinates.
  const HWND item = ::GetDlgItem(dialog, id);
  ::GetWindowRect(item, &area);
  ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

}  // namespace

CFileCollisionDlg::CFileCollisionDlg(std::string source, std::string destination)
    : Dialog(IDD_FILE_COLLISION), source_(std::move(source)), destination_(std::move(destination)) {}

void CFileCollisionDlg::PlacePreview(CImagePreviewWnd& preview, int frameId, int sequence, const std::string& path) {
  // The preview fills the frame less kPreviewInset on each side, so a 100 by 80 frame gives a 94
  // by 74 preview.
  RECT frame = ItemRect(Handle(), frameId);
  ::InflateRect(&frame, -kPreviewInset, -kPreviewInset);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  preview.Create(0, "", WS_CHILD | WS_VISIBLE, frame.left, frame.top, width, height, Handle(),
                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(frameId + 100)));
  // The sequence, 1 for the source and 2 for the destination, is how OnImageLoaded tells which
  // preview a picture belongs to. The picture is requested at the preview's size.
  LoadImageAsync(Handle(), path.c_str(), sequence, width, height);
}

bool CFileCollisionDlg::OnInitDialog() {
  SetItemText(IDC_COLLISION_NAME, source_);
  ::MessageBeep(MB_ICONEXCLAMATION);
  ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(Handle());

  // Until a picture arrives, the dialog ends just below "Skip All", as far below it as the
  // button is from the left edge.
  RECT window = {}, client = {};
  ::GetWindowRect(Handle(), &window);
  ::GetClientRect(Handle(), &client);
  // The uncut height is kept so it can be restored when a picture arrives.
  fullHeight_ = window.bottom - window.top;
  const RECT skipAll = ItemRect(Handle(), IDC_COLLISION_SKIP_ALL);
  // The client area below the target line is taken off the window height. Take a window 400 high,
  // a client bottom of 370, and Skip All at left 10 and bottom 150. The target is 160, so 210 is
  // cut and the dialog becomes 190 high.
  const int cutHeight = fullHeight_ - (client.bottom - (skipAll.bottom + skipAll.left));
  ::SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, cutHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  PlacePreview(sourcePreview_, IDC_COLLISION_SOURCE_FRAME, 1, source_);
  PlacePreview(destinationPreview_, IDC_COLLISION_TARGET_FRAME, 2, destination_);
  const int64_t sourceSize = GetFileLength(source_), destinationSize = GetFileLength(destination_);
  SetItemText(IDC_COLLISION_SOURCE_SIZE, KilobytesText(sourceSize));
  SetItemText(IDC_COLLISION_TARGET_SIZE, KilobytesText(destinationSize));
  // File contents are compared only when the sizes match.
  equalSize_ = sourceSize == destinationSize;
  return Dialog::OnInitDialog();
}

bool CFileCollisionDlg::OnCommand(int id, int code) {
  for (const ButtonChoice& button : kButtons) {
    if (button.id != id) continue;
    // choice is set before EndDialog, so it is ready when the caller reads it.
    choice = button.choice;
    EndDialog(IDOK);
    return true;
  }
  // Help leaves the question standing.
  if (id == IDC_COLLISION_HELP) {
    ShowHelp(Handle(), HELP_CONTEXT, HelpContext());
    return true;
  }
  return Dialog::OnCommand(id, code);
}

bool CFileCollisionDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_IMAGE_LOADED) return Dialog::OnMessage(message, wParam, lParam, result);
  OnImageLoaded(lParam);
  result = kImageTaken;
  return true;
}

void CFileCollisionDlg::OnImageLoaded(LPARAM lParam) {
  // The request is taken out of lParam and freed when this function returns.
  const std::unique_ptr<ImageLoadRequest> request = TakeImageLoadRequest(lParam);
  // Every arrival sets the full height again; the second arrival finds it already set.
  RECT window = {};
  ::GetWindowRect(Handle(), &window);
  ::SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, fullHeight_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CImagePreviewWnd& preview = request->sequence == 1 ? sourcePreview_ : destinationPreview_;
  // Without an image, the preview is left as it was.
  if (request->image) preview.SetImage(*request->image);
  // This runs after each loaded picture, so with equal sizes the files are compared once per
  // picture.
  if (equalSize_ && CompareFiles(source_, destination_))
    SetItemText(IDC_COLLISION_COMPARISON, "The files are\nIdentical");
}
