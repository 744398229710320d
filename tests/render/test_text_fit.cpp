// The window's drawing code, offscreen: labels that must stay readable inside their rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "render/Frame.h"

namespace mm {
namespace {

// Fixture with one right-aligned label, 166 by 44, on a 400 by 200 white screen. The tests judge
// the text purely by which columns of the drawn picture are dark.
class TextFit : public ::testing::Test {
protected:
    // The platform is set before the engine is reset and the scene built. The canvas reference
    // matches the screen size, so one canvas unit is one pixel and the tests can compare picture
    // columns directly.
    TextFit() : backend_({400, 200}, true) {
        if (const char* assets = std::getenv("MINIMART_ASSETS")) Assets::setRoot(assets);
        Engine::get().setPlatform(&backend_.platform());
        Engine::get().reset();
        Engine::get().createObject("Main Camera")->add<Camera>()->background = {1, 1, 1, 1};
        auto* canvas = Engine::get().createObject("Canvas");
        canvas->add<ui::Canvas>()->referenceResolution = {400, 200};
        label_ = Engine::get().createObject("Display", canvas);
        label_->add<ui::UIRect>()->size = {166, 44};
        text_ = label_->add<ui::Text>();
        text_->fontSize = 36;
        text_->alignment = ui::HAlign::Right;
    }
    ~TextFit() override {
        // Objects go while the backend's platform is still set; backend_ itself is destroyed only
        // after this body ends.
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
    }

    // Columns of the picture holding ink (dark pixels): first and last, or -1 when none.
    std::pair<int, int> inkColumns() {
        auto pic = drawnFrame(backend_);
        int first = -1, last = -1;
        // Without a picture the loop never runs and the result stays {-1, -1}.
        for (int x = 0; pic && x < pic->width; ++x)
            for (int y = 0; y < pic->height; ++y)
                if (pic->at(x, y).r < 0.5f) {
                    if (first < 0) first = x;
                    last = x;
                    // One dark pixel is enough for a column.
                    break;
                }
        return {first, last};
    }

    app::HeadlessBackend backend_;
    GameObject* label_ = nullptr;
    ui::Text* text_ = nullptr;
};

// The rectangle spans x 117..283 on this screen (centred, 166 wide).
TEST_F(TextFit, ALongSumShrinksIntoItsRectangle) {
    text_->text = "9+12+4+7+11+5";
    text_->shrinkToFit = true;
    const auto [first, last] = inkColumns();
    EXPECT_GE(first, 117) << "ink left of the display";
    EXPECT_LE(last, 283) << "ink right of the display";
    // Together with the two bounds above, the ink must span between 121 and 166 columns.
    EXPECT_GT(last - first, 120) << "shrunk far more than it had to";
}

TEST_F(TextFit, AShortTextKeepsItsSize) {
    text_->text = "7+";
    text_->shrinkToFit = true;
    const auto shrunk = inkColumns();
    text_->shrinkToFit = false;
    // The same text is drawn again with shrinking off. Equal first and last columns mean
    // shrinkToFit left a text that already fits alone.
    EXPECT_EQ(inkColumns(), shrunk);
}

}  // namespace
}  // namespace mm
