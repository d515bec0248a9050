// Writes what the X screen shows in a rectangle as a binary PPM picture on
// standard output: screen-pixels LEFT TOP WIDTH HEIGHT.
//
// It reads the root window in one request, so the picture is the screen's
// own pixels. xwd does not serve here: where a program's top-level windows
// have colormaps of their own, it rebuilds the picture window by window,
// and a window lying wholly inside another comes out as a black rectangle
// although the screen shows it.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

int Fail(const char *message)
{
    std::fprintf(stderr, "screen-pixels: %s\n", message);
    return 1;
}

// The byte position of a channel in a 32-bit pixel of a little-endian
// image, from the visual's mask.
int ByteOf(std::uint32_t mask)
{
    int byte = 0;
    while (mask > 0xff) {
        mask >>= 8;
        ++byte;
    }
    return byte;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return Fail("usage: screen-pixels LEFT TOP WIDTH HEIGHT");
    const int left = std::atoi(argv[1]);
    const int top = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff)
        return Fail("the rectangle is empty or too large");

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return Fail("no X display");
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;

    const xcb_visualtype_t *visual = nullptr;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem && !visual;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual) {
                visual = visuals.data;
                break;
            }
        }
    }
    if (!visual || screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return Fail("only a 24-bit little-endian screen is read");

    const xcb_get_image_cookie_t cookie = xcb_get_image(
            connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<std::int16_t>(left),
            static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(height), ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!image)
        return Fail("the rectangle is not on the screen");
    const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < 4 * pixelCount)
        return Fail("the screen's pixels are not 32 bits each");

    const std::uint8_t *pixels = xcb_get_image_data(image.get());
    const int red = ByteOf(visual->red_mask);
    const int green = ByteOf(visual->green_mask);
    const int blue = ByteOf(visual->blue_mask);
    std::string picture = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const std::uint8_t *pixel = pixels + 4 * i;
        picture += static_cast<char>(pixel[red]);
        picture += static_cast<char>(pixel[green]);
        picture += static_cast<char>(pixel[blue]);
    }
    xcb_disconnect(connection);
    return std::fwrite(picture.data(), 1, picture.size(), stdout) == picture.size() ? 0 : 1;
}
