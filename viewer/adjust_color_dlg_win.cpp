/*
 * Runs the Adjust Color dialog. OnInitDialog creates the preview windows, binds the bitmap buttons
 * and builds a small YCbCr source from the caller's picture. If the source cannot be made, the
 * dialog closes with a message. Each tone button, Reset or curve double-click changes `adjustment`
 * and calls Update. Update rebuilds the preview from that same source and redraws the three
 * curves, so the previewed steps never build on one another.
 */
#include "adjust_color_dlg.h"

#include <iterator>

#include "app.h"
#include "frame_child.h"
#include "resource.h"

namespace {

// The preview keeps a margin of white around the picture.
constexpr int kPreviewMargin = 14;
constexpr int kFitIntoBox = 2;

struct ToneButton {
  int id;
  ToneControl control;
  bool up;
  const char* tip;
};

// Each button's id leads to the value it steps and the direction. BindButtons indexes buttons_ by
// position in this table, so it can hold at most six entries.
constexpr ToneButton kToneButtons[] = {
    {IDC_BRIGHTNESS_UP, ToneControl::kBrightness, true, "Brighter"},
    {IDC_BRIGHTNESS_DOWN, ToneControl::kBrightness, false, "Darker"},
    {IDC_SATURATION_UP, ToneControl::kSaturation, true, "More color"},
    {IDC_SATURATION_DOWN, ToneControl::kSaturation, false, "Less color"},
    {IDC_CONTRAST_UP, ToneControl::kContrast, true, "Increase contrast"},
    {IDC_CONTRAST_DOWN, ToneControl::kContrast, false, "Decrease contrast"},
};

struct Tip {
  int id;
  const char* text;
};

constexpr Tip kButtonTips[] = {{IDOK, "Apply these settings"}, {IDCANCEL, "Cancel color adjust"}};

// GetKeyState returns a negative value while the key is down. Holding Shift or Ctrl passes the
// fast flag to SteppedTone.
bool FastStep() { return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0; }

constexpr char kNoPreview[] = "There is not enough memory to adjust the colors of this picture.";

// The zoom ladder's reduction (1:1 to 1:8) that the fit into the box begins with: as many
// halvings as the fit would make itself, so that reducing first ends at the very same pixels.
int FirstReduction(int width, int height, int boxWidth, int boxHeight) {
  int den = 1;
  while (den < 8 && (width / den > 2 * boxWidth || height / den > 2 * boxHeight) && width / den > 4 &&
         height / den > 4)
    den *= 2;
  return den;
}

}  // namespace

CAdjustColorDlg::CAdjustColorDlg(const Cimage& picture) : Dialog(IDD_ADJUST_COLOR), picture_(picture) {}

bool CAdjustColorDlg::OnInitDialog() {
  // The previews must exist before MakeSource, which sizes the source from the preview window's
  // client area.
  CreatePreviews();
  BindButtons();
  if (!MakeSource()) {
    ::MessageBoxA(Handle(), kNoPreview, MessageCaption(), MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
    // True is returned even after EndDialog, so the failure ends the dialog instead of showing it
    // with an empty preview.
    return true;
  }
  Update();
  AddTips();
  return true;
}

// Reduced straight from the caller's picture: a copy of it at full size could be the one buffer
// too many for a large photograph.
bool CAdjustColorDlg::MakeSource() {
  RECT inside = {};
  ::GetClientRect(preview_.Handle(), &inside);
  // The margin is taken off the client size, so the fitted source leaves white around it inside
  // the preview.
  const int boxWidth = inside.right - kPreviewMargin, boxHeight = inside.bottom - kPreviewMargin;
  const int den = FirstReduction(picture_.m_width, picture_.m_height, boxWidth, boxHeight);
  // ZoomImage takes a non-const pointer, hence the cast. The whole picture is zoomed at 1:den
  // before ReSample fits the result into the box.
  source_.ZoomImage(const_cast<Cimage*>(&picture_), 1, den, 0, 0, picture_.m_width, picture_.m_height, 0);
  source_.ReSample(boxWidth, boxHeight, kFitIntoBox);
  // This is checked once, after both steps, so a failure in either the reduction or the resample
  // ends the dialog.
  if (!source_.m_pixels || source_.m_loadError) return false;
  source_.RGBtoYCC();
  return true;
}

void CAdjustColorDlg::CreatePreviews() {
  CreateInsideFrame(preview_, Item(IDC_ADJUST_PREVIEW));
  CreateInsideFrame(brightnessCurve_, Item(IDC_BRIGHTNESS_CURVE));
  CreateInsideFrame(saturationCurve_, Item(IDC_SATURATION_CURVE));
  CreateInsideFrame(contrastCurve_, Item(IDC_CONTRAST_CURVE));
}

void CAdjustColorDlg::BindButtons() {
  for (size_t i = 0; i < std::size(kToneButtons); ++i) {
    const ToneButton& button = kToneButtons[i];
    buttons_[i].Bind(Item(button.id), button.up ? IDB_PLUS_UP : IDB_MINUS_UP,
                     button.up ? IDB_PLUS_DOWN : IDB_MINUS_DOWN);
  }
}

void CAdjustColorDlg::AddTips() {
  if (!tips_.Create(Handle())) return;
  for (const ToneButton& button : kToneButtons) tips_.Add(Item(button.id), button.tip);
  for (const Tip& tip : kButtonTips) tips_.Add(Item(tip.id), tip.text);
}

bool CAdjustColorDlg::StepTone(int buttonId) {
  for (const ToneButton& button : kToneButtons) {
    // Ids not in the table make StepTone return false, so OnCommand passes them on to Reset, the
    // curves or the base dialog.
    if (button.id != buttonId) continue;
    int& value = button.control == ToneControl::kBrightness   ? adjustment.brightness
                 : button.control == ToneControl::kSaturation ? adjustment.saturation
                                                              : adjustment.contrast;
    value = SteppedTone(button.control, value, button.up, FastStep());
    return true;
  }
  return false;
}

bool CAdjustColorDlg::OnCommand(int id, int code) {
  // Double-clicks count as well, so that quick repeated clicks each take a step.
  if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && StepTone(id)) {
    Update();
    return true;
  }
  if (id == IDC_ADJUST_RESET && code == BN_CLICKED) {
    adjustment.brightness = adjustment.saturation = adjustment.contrast = ColorAdjustment::kNeutral;
    Update();
    return true;
  }
  if (code == STN_DBLCLK && (id == IDC_SATURATION_CURVE || id == IDC_CONTRAST_CURVE)) {
    // Only saturation and contrast have a mode to toggle. Update always draws brightness with mode
    // 1.
    int& mode = id == IDC_SATURATION_CURVE ? adjustment.saturationMode : adjustment.contrastMode;
    mode = ToggledCurveMode(mode);
    Update();
    return true;
  }
  return Dialog::OnCommand(id, code);
}

bool CAdjustColorDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only WM_DRAWITEM messages that BitmapButton drew are answered TRUE here. Every other message
  // goes to the base dialog.
  if (message != WM_DRAWITEM || !BitmapButton::DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
    return Dialog::OnMessage(message, wParam, lParam, result);
  result = TRUE;
  return true;
}

void CAdjustColorDlg::Update() {
  // The preview starts again from the unadjusted source each time, so the adjustment is applied
  // once to the source, not on top of the last preview.
  previewImage_ = source_;
  AdjustYccPicture(previewImage_, adjustment);
  previewImage_.YCCtoRGB();
  preview_.SetImage(&previewImage_);
  brightnessCurve_.SetCurve(adjustment.brightness, 1);
  saturationCurve_.SetCurve(adjustment.saturation, adjustment.saturationMode);
  contrastCurve_.SetCurve(adjustment.contrast, adjustment.contrastMode);
}
