// The dialogs' pictures, drawn from a few shapes when the library is built.
#include "resources/pictures.h"

#include <array>

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kNavy = 0x1F2F6F;
constexpr DWORD kRed = 0xD02020;
constexpr DWORD kGrey = 0x808890;
constexpr DWORD kDark = 0x303438;
constexpr DWORD kGreen = 0x20A040;
constexpr DWORD kYellow = 0xF8D020;
constexpr DWORD kBlack = 0x000000;

template <int W, int H>
struct Canvas {
  std::array<DWORD, static_cast<std::size_t>(W* H)> pixels{};
  constexpr void fill(DWORD colour) {
    for (auto& p : pixels) p = colour;
  }
  constexpr void rect(int x0, int y0, int x1, int y1, DWORD colour) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (x >= 0 && x < W && y >= 0 && y < H)
          pixels[static_cast<std::size_t>(y * W + x)] = colour;
      }
    }
  }
  // Pixels whose centre lies within radius r of (cx, cy), in tenths of a pixel.
  constexpr void disc(int cx10, int cy10, int r10, DWORD colour) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const int dx = x * 10 + 5 - cx10;
        const int dy = y * 10 + 5 - cy10;
        if (dx * dx + dy * dy <= r10 * r10) pixels[static_cast<std::size_t>(y * W + x)] = colour;
      }
    }
  }
  // A triangle pointing right: its tip at (x1, yc), its back edge at x0 spanning half_height up
  // and down.
  constexpr void arrow_head(int x0, int x1, int yc, int half_height, DWORD colour) {
    for (int x = x0; x < x1; ++x) {
      const int h = half_height * (x1 - x) / (x1 - x0);
      rect(x, yc - h, x + 1, yc + h + 1, colour);
    }
  }
};

constexpr auto logo() {
  Canvas<112, 24> c;
  c.fill(kNavy);
  c.rect(4, 4, 20, 20, kRed);
  for (int i = 0; i < 5; ++i) c.rect(26 + i * 17, 6, 26 + i * 17 + 13, 18, kWhite);
  return c;
}

constexpr auto printer() {
  Canvas<74, 80> c;
  c.fill(kWhite);
  c.rect(6, 24, 68, 44, kGrey);   // body
  c.rect(6, 22, 68, 24, kDark);   // top edge
  c.rect(10, 44, 14, 72, kDark);  // legs
  c.rect(60, 44, 64, 72, kDark);
  c.rect(6, 72, 18, 75, kDark);  // feet
  c.rect(56, 72, 68, 75, kDark);
  c.rect(18, 40, 56, 62, kWhite);  // the sheet coming out
  c.rect(18, 40, 56, 41, kDark);
  c.rect(20, 4, 40, 12, kGreen);  // the arrow
  c.arrow_head(40, 52, 8, 8, kGreen);
  return c;
}

constexpr auto folders() {
  Canvas<74, 80> c;
  c.fill(kWhite);
  constexpr DWORD colours[] = {0x3060C0, 0xE08020, 0x30A050, 0xC03040};
  for (int i = 0; i < 4; ++i) {
    const int y = 14 + i * 14;
    c.rect(8 + i * 2, y - 4, 30 + i * 2, y, colours[i]);  // tab
    c.rect(8 + i * 2, y, 66 - i * 2, y + 24, colours[i]);
    c.rect(8 + i * 2, y, 66 - i * 2, y + 1, kDark);
  }
  return c;
}

constexpr auto warning() {
  Canvas<79, 79> c;
  c.fill(kWhite);
  c.disc(395, 395, 380, kBlack);
  c.disc(395, 395, 340, kYellow);
  c.rect(35, 14, 44, 50, kBlack);  // the exclamation mark
  c.disc(395, 600, 60, kBlack);
  return c;
}

constexpr auto kLogo = logo();
constexpr auto kPrinter = printer();
constexpr auto kFolders = folders();
constexpr auto kWarning = warning();

}  // namespace

const win::BitmapResource kPictures[kPictureCount] = {
    {138, 112, 24, kLogo.pixels},
    {139, 74, 80, kPrinter.pixels},
    {140, 74, 80, kFolders.pixels},
    {141, 79, 79, kWarning.pixels},
};
