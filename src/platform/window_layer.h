#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace orvane {

// Frame characters: top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right, and a ninth that is 0 in every use.
using FrameChars = std::array<std::uint8_t, 9>;

inline constexpr FrameChars kDoubleFrame = {0xC9, 0xCD, 0xBB, 0xBA, 0xBA,
                                            0xC8, 0xCD, 0xBC, 0};
inline constexpr FrameChars kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xB3,
                                            0xC0, 0xC4, 0xD9, 0};

// What a window is opened from. The rectangle is in screen cells (columns 0 to
// 79, rows 0 to 24) and includes the frame.
struct WindowDesc {
    int left = 0;
    int top = 0;
    int right = kScreenColumns - 1;
    int bottom = kScreenRows - 1;
    std::uint8_t textColour = 7;
    std::uint8_t backColour = 0;
    bool cursorOn = false;
    bool lineWrap = false;
    bool hidden = false;
    bool framed = false;
    FrameChars frameChars{};
    std::uint8_t frameTextColour = 7;
    std::uint8_t frameBackColour = 0;
};

// Opaque window reference. kNoWindow is what Close leaves behind; kRootWindow
// is the full-screen background that lies under every window and is the
// current output window while no other window is.
using WindowHandle = int;
inline constexpr WindowHandle kNoWindow = -1;
inline constexpr WindowHandle kRootWindow = 0;

enum class TitlePlacement { TopCentre, BottomCentre };

// Overlapping text windows over the 80x25 screen. Each window keeps its own
// cells, so hiding or closing any window, not only the top one, shows again
// exactly what it covered. All positions given to the output operations are
// 1-based inside the current window's text area (inside the frame).
class WindowLayer {
public:
    WindowLayer();
    ~WindowLayer();
    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    WindowHandle Open(const WindowDesc& desc);
    void Close(WindowHandle& handle);        // handle becomes kNoWindow
    void Hide(WindowHandle handle);
    void PutOnTop(WindowHandle handle);      // shows it above all others
    void Use(WindowHandle handle);           // current output window, shown at the front
    WindowHandle TopWindow() const;          // the shown window on top (root if none)
    WindowHandle UsedWindow() const;
    void Change(WindowHandle handle, int left, int top, int right, int bottom);
    void SetTitle(WindowHandle handle, std::string_view text, TitlePlacement placement);
    WindowDesc Description(WindowHandle handle) const;
    bool IsShown(WindowHandle handle) const;

    // Output to the current window.
    void SetTextColour(std::uint8_t colour);
    void SetBackColour(std::uint8_t colour);
    void Clear();
    void GotoXY(int column, int row);        // clamped to the text area
    int WhereX() const;                      // 1-based cursor column
    int WhereY() const;                      // 1-based cursor row
    void WriteString(std::string_view text); // code-page-437 bytes
    void WriteChar(std::uint8_t ch);
    void EndLine();
    void WriteCells(int column, int row, std::string_view text);  // cursor stays
    void CursorOn();
    void CursorOff();

    // The whole screen as 2000 cells. Copying in replaces the background
    // under all windows; the shown windows stay on top of it.
    void CopyScreenOut(std::span<Cell, kScreenCells> out) const;
    void CopyScreenIn(std::span<const Cell, kScreenCells> in);

    // What the screen shows now, and where the hardware cursor is.
    const TextCells& Screen() const;
    ScreenCursor Cursor() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
