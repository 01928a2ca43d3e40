#pragma once
// A top-level frame: menu and accelerators, a toolbar and a status bar with command prompts and
// tool tips, and one client window (a view or a splitter) between them. Commands go to the
// active view, then the frame, then the application; menus and toolbar buttons are enabled and
// checked as that route says.
#include <windows.h>

#include <string>

#include "command_routing.h"
#include "status_bar.h"
#include "tool_bar.h"
#include "tool_bar_dock.h"
#include "view.h"
#include "window.h"

class FrameWindow : public Window, public CommandTarget {
 public:
  static constexpr UINT kToolBarId = 0xE800;
  static constexpr UINT kStatusBarId = 0xE801;
  // Context help (Shift+F1, the toolbar's "?"): the question-mark pointer, then the topic of what
  // the user clicks.
  static constexpr UINT kContextHelpCommand = 0xE145;
  // The help context of a command's topic, for a button or a menu item asked about.
  static constexpr DWORD CommandHelpContext(UINT command) { return 0x10000 + command; }

  FrameWindow();

  // Creates the window with the menu and accelerators of the given resources (0 for none);
  // OnCreateFrame then builds the bars and the client.
  bool CreateFrame(const char* title, DWORD style, DWORD exStyle, const RECT& area, int menuId, int acceleratorsId,
                   HICON icon);

  ToolBar& Bar() { return toolBar_; }
  StatusBar& Status() { return statusBar_; }
  // Lets the user drag the toolbar by its grip or its empty part to any side of the frame, or away
  // from them to float it, and docks it at the side.
  void EnableToolBarDocking(DockSide side);
  void DockToolBar(DockSide side);
  // Floats the toolbar in a small tool window at the screen point.
  void FloatToolBar(POINT topLeft);
  DockSide ToolBarSide() const { return dock_.Side(); }
  void ShowToolBar(bool show);
  bool ToolBarShown() const { return dock_.Shown(); }
  void SetClient(HWND client) { client_ = client; }
  HWND Client() const { return client_; }
  // Lays the bars and the client out in the frame's area. A minimised frame has no area: its
  // client keeps the layout it had when the frame was last shown, so that it can still be read.
  void RecalcLayout();
  // False until the client has been laid out in a frame that was not minimised (a frame that
  // starts minimised has never had a layout of its own).
  bool ClientLaidOut() const { return clientLaidOut_; }

  void SetActiveView(View* view) { activeView_ = view; }
  View* ActiveView() const { return activeView_; }

  // The command route: context help, the active view, this frame, the application.
  bool RouteCommand(UINT id);
  bool RouteUpdate(CommandState& state);
  // Enables and checks the toolbar's buttons (called at idle).
  void UpdateControlBars();

  bool PreTranslateMessage(MSG& message) override;

 protected:
  // Builds the bars and the client after the window exists; false ends the creation.
  virtual bool OnCreateFrame() { return true; }
  virtual void OnClose() { Destroy(); }
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateMenu(HMENU menu);
  void ShowPrompt(UINT id, UINT flags, HMENU menu);
  void RunContextHelp();
  // F1 as the system sends it: on a highlighted menu item that command's topic, else the window's.
  void OnHelpKey(const HELPINFO* info);
  void OpenHelpAt(HWND asked, DWORD context);
  // Where the user let go of the dragged toolbar.
  void DropToolBar(POINT screen);
  void LayOutMovedToolBar();

  ToolBar toolBar_;
  ToolBarDock dock_{*this, toolBar_};
  StatusBar statusBar_;
  HWND client_ = nullptr;
  bool clientLaidOut_ = false;
  View* activeView_ = nullptr;
  UINT highlightedCommand_ = 0;  // the menu item the menu shows highlighted, 0 for none
  HACCEL accelerators_ = nullptr;
};
