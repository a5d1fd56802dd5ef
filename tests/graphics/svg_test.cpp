// svg_test.cpp - SVG pictures: those whose text crashes SDL_image's SVG reader, stalls its dash walk or asks for a
// surface larger than a texture are refused with a reason; ordinary ones draw as IMG_Load reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "utf8_path.hpp"
#include "window_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::utf8_path;

class Svg : public FolderWindowTest {};

// A picture 10 x 10 with more elements inside.
std::string svg(const std::string &inside) { return "<svg width=\"10\" height=\"10\">" + inside + "</svg>"; }

const std::string kClassedRect = "<rect class=\"a\" width=\"5\" height=\"5\"/>";
// A path of 2 x turns between (0, 0) and (100, 0): 200 x turns long.
std::string zigzag(int turns) {
  std::string d = "M0 0";
  for (int i = 0; i < turns; ++i) d += " L100 0 L0 0";
  return d;
}

// Each file, drawn without the check, crashes the loader (stack overflow, a null read), has it read past a block of
// memory, loops for ever or for minutes in its dash walk, or has it allocate gigabytes.
TEST_F(Svg, FilesTheLoaderCannotReadSafelyAreRefusedWithAReason) {
  const struct {
    const char *name;
    std::string text;
    const char *reason;
  } cases[] = {
      {"itself", svg("<style>.a{class:a}</style>" + kClassedRect), "SVG style rule names a class inside a class"},
      {"cycle", svg("<style>.a{class:b} .b{class:a}</style>" + kClassedRect),
       "SVG style rule names a class inside a class"},
      {"named.xpm", "/* XPM */\n" + svg("<style>.a{class:a}</style>" + kClassedRect),
       "SVG style rule names a class inside a class"},  // SDL_image tries SVG before XPM
      {"no-body", svg("<style>.a </style>" + kClassedRect), "SVG style class has no rule body"},
      {"body-past-a-comment", svg("<style>.a <!-- c --> {fill:red}</style>" + kClassedRect),
       "SVG style class has no rule body"},
      {"blank-last-property", svg("<style>.a { fill: red; }</style>" + kClassedRect),
       "SVG style rule ends in an empty property"},  // a read past the end of the loader's copy of the body
      {"named-in-a-style", svg("<style>.a,</style><rect style=\"class:a\" width=\"5\" height=\"5\"/>"),
       "SVG style class has no rule body"},
      {"dashes-below-floats",
       svg("<path d=\"M1000 1000 L1900 1000\" stroke=\"black\" stroke-dasharray=\"0.000001 0.000001\"/>"),
       "SVG dash pattern too fine for its paths"},
      {"dashes-of-a-group",
       svg("<g stroke=\"black\" style=\"stroke-dasharray: 0.00001\"><path d=\"M1000 1000 l900 0\"/></g>"),
       "SVG dash pattern too fine for its paths"},
      {"dashes-moved-far",
       svg("<path transform=\"translate(10000000 0)\" d=\"M0 0 L10 0\" stroke=\"black\" stroke-dasharray=\"0.01\"/>"),
       "SVG dash pattern too fine for its paths"},
      {"distances-overflow", svg("<path d=\"M0 0 L1e20 0\" stroke=\"black\" stroke-dasharray=\"1e20\"/>"),
       "SVG dash pattern too fine for its paths"},
      {"millions-of-dashes", svg("<path d=\"" + zigzag(500) + "\" stroke=\"black\" stroke-dasharray=\"0.03 0.03\"/>"),
       "SVG dash pattern too fine for its paths"},
      {"gigabytes-of-round-caps",  // each cap of a stroke 2000000 wide is a half circle of 2270 edges
       svg("<path d=\"" + zigzag(150) +
           "\" stroke=\"black\" stroke-width=\"2000000\" stroke-linecap=\"round\" stroke-dasharray=\"0.06\"/>"),
       "SVG dash pattern too fine for its paths"},
      {"wide", "<svg width=\"20000\" height=\"20000\"><rect width=\"5\" height=\"5\"/></svg>",
       "picture 20000x20000 is larger than the largest texture 16384x16384"},
      {"inches", "<svg width=\"200in\" height=\"180in\"><rect width=\"5\" height=\"5\"/></svg>",
       "picture 19200x17280 is larger than the largest texture 16384x16384"},
      {"view-box", "<svg viewBox=\"0 0 20000 20000\"><rect width=\"5\" height=\"5\"/></svg>",
       "picture 20000x20000 is larger than the largest texture 16384x16384"},
      {"wide-sized-by-shapes", "<svg width=\"20000\"><path d=\"M0 0 L10 20000\" stroke=\"black\"/></svg>",
       "SVG picture sized by its shapes: up to 20000x40000, larger than the largest texture 16384x16384"},
      {"sized-by-shapes", "<svg><path d=\"M0 0 L20000 20000\" stroke=\"black\"/></svg>",
       "SVG picture sized by its shapes: up to 40000x40000, larger than the largest texture 16384x16384"},
  };
  for (const auto &c : cases) expect_refused(written(c.name, c.text), c.reason);
  EXPECT_TRUE(lit_pixels().empty());
}

// Dashes of a few units (round-capped too) on paths thousands long, style classes, units, a size from the viewBox
// alone: drawn with the pixels of IMG_Load's picture. (netpbm's traced SVGs are in the media corpus.)
TEST_F(Svg, OrdinaryPicturesDrawAsImgLoadReadsThem) {
  const std::pair<const char *, std::string> cases[] = {
      {"dashes",
       "<svg width=\"400\" height=\"300\"><path d=\"M10 10 L390 10 L10 290 L390 290 L10 150 L390 150\" fill=\"none\" "
       "stroke=\"#20C040\" stroke-width=\"3\" stroke-dasharray=\"4 2\"/><polyline points=\"20,40 380,40 380,260 "
       "20,260\" fill=\"none\" stroke=\"#FF0000\" stroke-width=\"2\" stroke-dasharray=\"5,3,2\"/></svg>"},
      {"round-dashes",
       "<svg width=\"400\" height=\"300\"><path d=\"M10 10 L390 10 L10 290 L390 290\" fill=\"none\" "
       "stroke=\"#8040F0\" stroke-width=\"6\" stroke-linecap=\"round\" stroke-dasharray=\"4 8\"/></svg>"},
      {"scaled-dashes",
       "<svg width=\"300\" height=\"200\" viewBox=\"0 0 3000 2000\"><g stroke=\"#0000FF\" stroke-width=\"20\" "
       "fill=\"none\" stroke-dasharray=\"40 20\"><path d=\"M100 100 C900 1900 2100 100 2900 1900\"/><circle "
       "cx=\"1500\" cy=\"1000\" r=\"800\" stroke-dasharray=\"50,30,20\"/></g></svg>"},
      {"classes",
       "<svg width=\"120\" height=\"80\"><style>.red{fill:#FF0000} .blue, .alsoblue{fill:#0000FF; stroke:#FFFF00; "
       "stroke-width:4}</style><rect class=\"red\" x=\"5\" y=\"5\" width=\"50\" height=\"30\"/><rect class=\"blue\" "
       "x=\"60\" y=\"5\" width=\"50\" height=\"30\"/><circle class=\"alsoblue\" cx=\"60\" cy=\"60\" r=\"15\"/></svg>"},
      {"units",
       "<svg width=\"2in\" height=\"10mm\"><rect x=\"0.25in\" y=\"1mm\" width=\"1in\" height=\"8mm\" "
       "fill=\"#00C0C0\"/><ellipse cx=\"150\" cy=\"19\" rx=\"30pt\" ry=\"1.5mm\" fill=\"#C000C0\"/></svg>"},
      {"view-box-only",
       "<svg viewBox=\"0 0 120 80\"><path d=\"M10 70 L60 10 L110 70 Z\" fill=\"#E08000\" stroke=\"#000080\" "
       "stroke-width=\"3\" stroke-dasharray=\"6 3\"/></svg>"},
  };
  for (const auto &[name, text] : cases) {
    SCOPED_TRACE(name);
    wipe();
    const std::string path = written(std::string(name) + ".svg", text);
    const LoadedPicture picture = drawn_as_img_load(path);
    ASSERT_FALSE(picture.pixels.empty());
    wipe();
    EXPECT_EQ(draw_image(path.c_str(), 0, 0, picture.w, picture.h), 0);
    EXPECT_EQ(frame_corner(picture.w, picture.h), picture.pixels);
    EXPECT_FALSE(lit_pixels().empty());
  }
}

}  // namespace
