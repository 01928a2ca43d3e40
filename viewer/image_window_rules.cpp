/*
 * Pure rules for opening an image window, computed from settings values and system sizes without
 * touching any window. They cover the box a window may fill, whether the file loads scaled, the
 * frame's overhead, placement, the caption, refitting after a resize, and the status text for a
 * pixel. Results are clamped so that odd settings or oversized pictures still give usable sizes.
 */
#include "image_window_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Image-library size modes: shrink by halving steps, halve or double to fit, fit exactly.
constexpr int kScaledLoadModes[] = {2, 3, 4};

// Any preferedsize of 3 or above gives half the side; a negative value was already raised to 0 by
// the caller.
int Share(int side, int preferedsize) {
  switch (preferedsize) {
    case 0: return side;
    case 1: return int(int64_t{side} * 7 / 8);
    case 2: return int(int64_t{side} * 3 / 4);
    default: return side / 2;
  }
}

// If high is below low, the result is low, so a box smaller than 1 pixel still yields 1.
int Between(int64_t value, int low, int high) { return int(std::clamp<int64_t>(value, low, std::max(low, high))); }

}  // namespace

WindowSize WindowBox(WindowSize screen, const OpeningSettings& settings, OpenMode mode) {
  // viewstyle 3 fills the whole screen only when the window opens from settings or full screen;
  // other modes use the preferred share.
  if (settings.viewstyle == 3 && (mode == OpenMode::Settings || mode == OpenMode::FullScreen)) return screen;
  const int share = std::max(settings.preferedsize, 0);
  return {Share(screen.width, share), Share(screen.height, share)};
}

WindowSize LoadBox(WindowSize windowBox, WindowSize overhead) {
  return {std::max(windowBox.width - overhead.width, 1), std::max(windowBox.height - overhead.height, 1)};
}

bool LoadsScaled(const OpeningSettings& settings, OpenMode mode) {
  // With viewstyle 1 or 2, only Autosize loads scaled; otherwise every mode except OneToOne does,
  // including NeverFullScreen.
  if (settings.viewstyle == 1 || settings.viewstyle == 2) return mode == OpenMode::Autosize;
  return mode != OpenMode::OneToOne;
}

// Out-of-range values are clamped: 5 picks mode 4, and -1 picks mode 2.
int ScaledLoadMode(int scalingmode) { return kScaledLoadModes[std::clamp(scalingmode, 0, 2)]; }

bool OpensFullScreen(int viewstyle, OpenMode mode) {
  return mode == OpenMode::FullScreen || ((viewstyle == 2 || viewstyle == 3) && mode == OpenMode::Settings);
}

WindowSize FrameOverhead(int captionHeight, WindowSize frame, WindowSize border) {
  // For example, a frame of 4 by 4, a border of 1 by 1 and a caption of 23 give 12 by 35.
  return {2 * (frame.width + border.width) + 2, captionHeight + 2 * (frame.height + border.height) + 2};
}

WindowSize PanZoomWindowSize(WindowSize picture, WindowSize frame, WindowSize scrollBars, WindowSize box) {
  return {Between(int64_t{picture.width} + frame.width + scrollBars.width, 1, box.width),
          Between(int64_t{picture.height} + frame.height + scrollBars.height, 1, box.height)};
}

Placement PlaceWindow(int position, WindowSize screen, WindowSize window, int& corner, int randomX, int randomY) {
  const int right = screen.width - window.width, bottom = screen.height - window.height;
  switch (position) {
    case 0: {
      // The corner advances before it is used, so a count starting at 0 goes top right, lower
      // left, lower right, then upper left.
      corner = (corner + 1) % 4;
      const Placement corners[] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
      return corners[corner];
    }
    case 1: return {right / 2, bottom / 2};
    // The random values, 0 to 32767, scale onto 0 to right; a window larger than the screen gets a
    // negative right and so a negative position.
    case 2: return {int(int64_t{randomX} * right / 32767), int(int64_t{randomY} * bottom / 32767)};
    default: return {0, bottom};
  }
}

std::string ImageWindowTitle(const std::string& name, int width, int height, int num, int den) {
  char size[80];
  std::snprintf(size, sizeof size, " %i X %i  @  %i:%i", width, height, num, den);
  return name + size;
}

WindowSize RefitClient(WindowSize client, WindowSize picture, WindowSize maxClient) {
  WindowSize fitted = client;
  if (picture.width > 0 && picture.height > 0) {
    // The 5-pixel slack lets the unchanged side drift a little: a 400 by 300 picture with a client
    // of 600 by 302 gets a height of 600 * 300 / 400 = 450, before the cap.
    if (client.width > picture.width && client.height <= picture.height + 5)
      fitted.height = int(std::min<int64_t>(int64_t{client.width} * picture.height / picture.width, INT32_MAX));
    else if (client.width <= picture.width + 5 && client.height > picture.height)
      fitted.width = int(std::min<int64_t>(int64_t{client.height} * picture.width / picture.height, INT32_MAX));
  }
  fitted.width = Between(fitted.width, 1, maxClient.width);
  fitted.height = Between(fitted.height, 1, maxClient.height);
  return fitted;
}

Refit RefitMethod(int clientWidth, int shownWidth, int fileWidth, bool shownValid) {
  // Shrinking always resamples the shown picture; growing reloads only when the file has more
  // pixels than are shown.
  if (!shownValid) return Refit::Reload;
  if (clientWidth < shownWidth) return Refit::Resample;
  return fileWidth > shownWidth ? Refit::Reload : Refit::Resample;
}

std::string PixelStatusText(int x, int y, unsigned rgb) {
  char text[96];
  // For example, rgb 0xFF8000 reads R=255, G=128, B=0.
  std::snprintf(text, sizeof text, "X=%i,Y=%i,  R=%i, G=%i, B=%i", x, y, int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF),
                int(rgb & 0xFF));
  return text;
}
