// The main frame's slideshow commands and Create Collage Image, on the thumbnail view's files.
#include "app.h"
#include "collage_wnd.h"
#include "command_ids.h"
#include "main_frame.h"
#include "app_settings.h"
#include "program_state.h"
#include "vireldan_view.h"

// Play hands the thumbnail view's items, whether it shows a plain folder, and its folder to the
// slideshow; with no view nothing starts. Next steps only while g_settings.slideShow.onkey is set,
// and any other id is ignored.
void CMainFrame::OnSlideShowCommand(UINT id) {
  switch (id) {
    case ID_SLIDESHOW_PLAY:
      if (CVireldanView* view = g_program.thumbnailView)
        slideShow_.Start(view->Items(), view->ShowsPlainFolder(), view->Folder());
      break;
    case ID_SLIDESHOW_PAUSE: slideShow_.Pause(); break;
    case ID_SLIDESHOW_NEXT:
      if (g_settings.slideShow.onkey) slideShow_.Next();
      break;
    default: break;
  }
}

// The full path of each selected thumbnail item is folder plus name. With none selected the user
// gets the kNothingSelected box and no collage window opens.
void CMainFrame::OnCreateCollage(UINT) {
  CVireldanView* view = g_program.thumbnailView;
  if (!view) return;
  std::vector<std::string> paths;
  for (CThumbItem* item = view->Items().GetFirstSelected(); item; item = view->Items().GetNextSelected())
    paths.push_back(item->folder + item->name);
  if (paths.empty())
    ::MessageBoxA(Handle(), kNothingSelected, MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
  else
    CCollageWnd::Open(Handle(), paths);
}
