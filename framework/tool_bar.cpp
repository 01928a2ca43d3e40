#include "tool_bar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>
#include <string>

namespace {

constexpr WORD kToolBarResource = 241;  // what resource compilers write for a TOOLBAR statement
constexpr int kGripThickness = 8;
constexpr int kSeparatorWidth = 8;
// While a prompt shows, the bar also looks where the pointer is: under Wine on a busy machine the
// leave message can come too late, or a late move can name the button again after it.
constexpr UINT_PTR kPointerCheckTimer = 0x5642;
constexpr UINT kPointerCheckMilliseconds = 250;

// A TOOLBAR resource holds the button width and height, the count and the command ids. The
// Microsoft compiler writes a version (1) first and 16-bit values; windres writes no version and
// 32-bit values. Both are read; anything else is refused.
template <typename Field>
bool ParseToolBar(const void* data, DWORD size, DWORD versionFields, ToolBarLayout& layout) {
  const Field* fields = static_cast<const Field*>(data);
  const DWORD headerFields = versionFields + 3;
  if (size < headerFields * sizeof(Field) || (versionFields && fields[0] != 1)) return false;
  const Field* header = fields + versionFields;
  const DWORD count = header[2];
  if (size < (headerFields + count) * sizeof(Field)) return false;
  layout.width = int(header[0]);
  layout.height = int(header[1]);
  layout.commands.assign(fields + headerFields, fields + headerFields + count);
  return true;
}

bool ParseAnyToolBar(const void* data, DWORD size, ToolBarLayout& layout) {
  return ParseToolBar<WORD>(data, size, 1, layout) || ParseToolBar<DWORD>(data, size, 0, layout);
}

std::string CommandString(UINT id) {
  char text[512] = {};
  ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof text);
  return text;
}

}  // namespace

std::string CommandTip(UINT id) {
  const std::string text = CommandString(id);
  const size_t newline = text.find('\n');
  return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

std::string CommandPrompt(UINT id) {
  const std::string text = CommandString(id);
  return text.substr(0, text.find('\n'));
}

bool ToolBar::Create(HWND parent, UINT id, bool flat) {
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | TBSTYLE_TOOLTIPS |
                      (flat ? TBSTYLE_FLAT : 0);
  if (!CreateControl(TOOLBARCLASSNAMEA, 0, style, RECT{0, 0, 0, 0}, parent, id)) return false;
  ::SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  return true;
}

bool ReadToolBarResource(HINSTANCE instance, int resourceId, ToolBarLayout& layout) {
  HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(kToolBarResource));
  HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = found ? ::SizeofResource(instance, found) : 0;
  return data && ParseAnyToolBar(data, size, layout);
}

bool ToolBar::Load(int resourceId) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  ToolBarLayout layout;
  if (!ReadToolBarResource(instance, resourceId, layout)) return false;

  while (::SendMessageA(Handle(), TB_BUTTONCOUNT, 0, 0) > 0) ::SendMessageA(Handle(), TB_DELETEBUTTON, 0, 0);
  ::SendMessageA(Handle(), TB_SETBITMAPSIZE, 0, MAKELONG(layout.width, layout.height));
  if (!images_.Load(instance, resourceId, layout.width, layout.height)) return false;
  ::SendMessageA(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Normal()));
  ::SendMessageA(Handle(), TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Disabled()));

  commands_ = layout.commands;
  std::vector<TBBUTTON> buttons(commands_.size());
  int image = 0;
  for (size_t i = 0; i < commands_.size(); ++i) {
    TBBUTTON& button = buttons[i];
    button.idCommand = int(commands_[i]);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = commands_[i] ? BTNS_BUTTON : BTNS_SEP;
    button.iBitmap = commands_[i] ? image++ : kSeparatorWidth;  // a separator's is its width
  }
  ::SendMessageA(Handle(), TB_ADDBUTTONSA, WPARAM(buttons.size()), reinterpret_cast<LPARAM>(buttons.data()));
  ::SendMessageA(Handle(), TB_AUTOSIZE, 0, 0);
  return true;
}

void ToolBar::SetFlat(bool flat) {
  const LONG_PTR style = ::GetWindowLongPtrA(Handle(), GWL_STYLE);
  ::SetWindowLongPtrA(Handle(), GWL_STYLE, flat ? (style | TBSTYLE_FLAT) : (style & ~LONG_PTR(TBSTYLE_FLAT)));
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void ToolBar::UpdateButtons(CommandTarget& route) {
  for (UINT id : commands_) {
    if (!id) continue;
    CommandState state;
    state.id = id;
    if (!route.OnUpdateCommand(state)) state.enabled = false;
    ::SendMessageA(Handle(), TB_ENABLEBUTTON, id, MAKELONG(state.enabled, 0));
    ::SendMessageA(Handle(), TB_CHECKBUTTON, id, MAKELONG(state.checked, 0));
  }
}

bool ToolBar::SetWrap(int index, bool wrap) {
  TBBUTTON button = {};
  ::SendMessageA(Handle(), TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button));
  const BYTE state = wrap ? (button.fsState | TBSTATE_WRAP) : (button.fsState & ~TBSTATE_WRAP);
  if (state == button.fsState) return false;
  // Separators share one id: they are reached by their index. The style goes too, so that the bar
  // lays its buttons out again.
  TBBUTTONINFOA info = {sizeof info, TBIF_BYINDEX | TBIF_STATE | TBIF_STYLE};
  info.fsState = state;
  info.fsStyle = button.fsStyle;
  ::SendMessageA(Handle(), TB_SETBUTTONINFOA, WPARAM(index), reinterpret_cast<LPARAM>(&info));
  return true;
}

SIZE ToolBar::Arrange(int maxWidth) {
  const int count = int(::SendMessageA(Handle(), TB_BUTTONCOUNT, 0, 0));
  const int buttonWidth = LOWORD(::SendMessageA(Handle(), TB_GETBUTTONSIZE, 0, 0));
  std::vector<TBBUTTON> buttons(size_t(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i)
    ::SendMessageA(Handle(), TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&buttons[size_t(i)]));
  // A separator that does not fit ends its row and is drawn across the bar between the rows; a
  // button that does not fit starts a new row.
  std::vector<bool> wraps(buttons.size());
  int row = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool separator = (buttons[i].fsStyle & BTNS_SEP) != 0;
    const int width = separator ? buttons[i].iBitmap : buttonWidth;
    const bool overflow = row > 0 && row + width > maxWidth;
    if (separator) wraps[i] = overflow;
    else if (overflow) wraps[i - 1] = true;
    row = overflow ? (separator ? 0 : width) : row + width;
  }
  if (!wraps.empty()) wraps.back() = false;
  bool changed = false;
  for (int i = 0; i < count; ++i) changed |= SetWrap(i, wraps[size_t(i)]);
  if (changed) {
    ::SendMessageA(Handle(), TB_AUTOSIZE, 0, 0);
    // The control repaints only the buttons whose state changed: the others of a row that moved
    // would keep showing the buttons that were there before.
    ::InvalidateRect(Handle(), nullptr, TRUE);
  }

  SIZE size = GripSize();
  LONG right = 0, bottom = 0;
  for (int i = 0; i < count; ++i) {
    RECT item = {};
    ::SendMessageA(Handle(), TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    if (!(wraps[size_t(i)] && (buttons[size_t(i)].fsStyle & BTNS_SEP)))  // those span the bar
      right = item.right > right ? item.right : right;
    bottom = item.bottom > bottom ? item.bottom : bottom;
  }
  size.cx += right;
  size.cy += bottom;
  return size;
}

SIZE ToolBar::GripSize() const {
  if (grip_ == GripEdge::Left) return SIZE{kGripThickness, 0};
  if (grip_ == GripEdge::Top) return SIZE{0, kGripThickness};
  return SIZE{0, 0};
}

void ToolBar::SetGrip(GripEdge edge) {
  if (edge == grip_) return;
  grip_ = edge;
  ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ToolBar::PaintGrip() {
  if (grip_ == GripEdge::None) return;
  RECT bar = {};
  ::GetWindowRect(Handle(), &bar);
  const SIZE grip = GripSize();
  RECT r = {0, 0, grip.cx ? grip.cx : bar.right - bar.left, grip.cy ? grip.cy : bar.bottom - bar.top};
  HDC dc = ::GetWindowDC(Handle());
  ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_3DFACE));
  ::InflateRect(&r, grip_ == GripEdge::Left ? -2 : -3, grip_ == GripEdge::Top ? -2 : -3);
  if (grip_ == GripEdge::Left) r.right = r.left + 3;
  else r.bottom = r.top + 3;
  ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  ::ReleaseDC(Handle(), dc);
}

UINT ToolBar::CommandAt(POINT point) const {
  const int index = int(::SendMessageA(Handle(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
  TBBUTTON button = {};
  if (index < 0 || !::SendMessageA(Handle(), TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button))) return 0;
  return (button.fsStyle & BTNS_SEP) ? 0 : UINT(button.idCommand);
}

void ToolBar::Hover(UINT command) {
  if (command == hovered_) return;
  hovered_ = command;
  if (command)
    ::SetTimer(Handle(), kPointerCheckTimer, kPointerCheckMilliseconds, nullptr);
  else
    ::KillTimer(Handle(), kPointerCheckTimer);
  if (onHover_) onHover_(command);
}

LRESULT ToolBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = Default(message, wParam, lParam);
      RECT& area = *reinterpret_cast<RECT*>(lParam);  // the first rectangle in either form
      area.left += GripSize().cx;
      area.top += GripSize().cy;
      return result;
    }
    case WM_NCPAINT:
      Default(message, wParam, lParam);
      PaintGrip();
      return 0;
    case WM_NCHITTEST:
      // The grip is part of the bar the user drags.
      return grip_ == GripEdge::None ? Default(message, wParam, lParam) : HTCLIENT;
    case WM_LBUTTONDOWN:
      if (!onDrop_ || CommandAt(point)) break;
      dragging_ = true;
      pressedAt_ = point;
      ::SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      if (!dragging_) break;
      dragging_ = false;
      ::ReleaseCapture();
      // A click on the empty part leaves the bar where it is.
      const bool moved = std::abs(point.x - pressedAt_.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                         std::abs(point.y - pressedAt_.y) > ::GetSystemMetrics(SM_CYDRAG);
      POINT screen = point;
      ::ClientToScreen(Handle(), &screen);
      if (moved) onDrop_(screen);
      return 0;
    }
    case WM_CAPTURECHANGED:
      dragging_ = false;
      break;
    case WM_MOUSEMOVE: {
      if (dragging_) return 0;
      // The bar is told when the pointer leaves it, so that the prompt goes with it.
      TRACKMOUSEEVENT leave = {sizeof leave, TME_LEAVE, Handle(), 0};
      ::TrackMouseEvent(&leave);
      Hover(CommandAt(point));
      break;
    }
    case WM_MOUSELEAVE:
      Hover(0);
      break;
    case WM_TIMER: {
      if (wParam != kPointerCheckTimer) break;
      POINT pointer = {};
      ::GetCursorPos(&pointer);
      const bool over = ::WindowFromPoint(pointer) == Handle();
      ::ScreenToClient(Handle(), &pointer);
      Hover(over && !dragging_ ? CommandAt(pointer) : 0);
      return 0;
    }
    default:
      break;
  }
  return Default(message, wParam, lParam);
}
