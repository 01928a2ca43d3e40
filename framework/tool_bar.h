#pragma once
// A toolbar made from a TOOLBAR resource (button size and command ids) and the bitmap of the same
// id. Its tips and the status-bar prompts of its buttons come from the string with the command's
// id: "prompt\ntip". Its owner places and sizes it (Arrange says how big it is); a docked bar has
// a grip on its leading edge, by which, or by its empty part, the user drags it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "command_routing.h"
#include "tool_bar_images.h"
#include "window.h"

struct ToolBarLayout {
  int width = 0;
  int height = 0;
  std::vector<UINT> commands;  // 0 for a separator
};

// The button size and command ids of a TOOLBAR resource; false when it is missing or damaged.
bool ReadToolBarResource(HINSTANCE instance, int resourceId, ToolBarLayout& layout);

enum class GripEdge { None, Left, Top };

class ToolBar : public Window {
 public:
  bool Create(HWND parent, UINT id, bool flat);
  // Replaces the buttons with those of the resource; false when it is missing.
  bool Load(int resourceId);
  void SetFlat(bool flat);
  // Enables and checks every button as the route says.
  void UpdateButtons(CommandTarget& route);
  // Wraps the buttons into rows no wider than the width (0: one button a row) and returns the
  // size of the bar that shows them all.
  SIZE Arrange(int maxWidth);
  void SetGrip(GripEdge edge);
  // Called with the command of the button the pointer rests on, and with 0 when it leaves them.
  void SetHoverHandler(std::function<void(UINT)> handler) { onHover_ = std::move(handler); }
  // Called with the screen point where the user let go of the bar after dragging it; without a
  // handler the bar does not move.
  void SetDropHandler(std::function<void(POINT)> handler) { onDrop_ = std::move(handler); }
  // The command of the button at the point of the bar, 0 for a separator or the empty part.
  UINT CommandAt(POINT point) const;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Hover(UINT command);
  bool SetWrap(int index, bool wrap);
  SIZE GripSize() const;
  void PaintGrip();

  std::vector<UINT> commands_;  // 0 for a separator
  std::function<void(UINT)> onHover_;
  std::function<void(POINT)> onDrop_;
  UINT hovered_ = 0;
  bool dragging_ = false;
  POINT pressedAt_ = {};
  GripEdge grip_ = GripEdge::None;
  ToolBarImages images_;
};

// The part of a command's string after the newline (the tip), or before it (the prompt).
std::string CommandTip(UINT id);
std::string CommandPrompt(UINT id);
