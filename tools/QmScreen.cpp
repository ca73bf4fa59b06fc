/*
 * Renders one screen built from a template list into an indexed PNG. ParseOptions turns the words
 * into Options. Screen then opens the named libraries and sets up the engine through EngineScope.
 * Inside the library's Run it builds the template list, wraps the result in a window, shows the
 * window with a palette and captures its client area. The captured image is written to the file
 * only after Run has returned. RunQmScreenWithKinds lets the caller choose how template kinds get
 * registered; RunQmScreen passes RegisterAllTemplateKinds.
 */
#include "tools/QmScreen.h"

#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "engine/controls/Registrar.h"
#include "engine/controls/TplList.h"
#include "engine/controls/Wind.h"
#include "engine/controls/WndProc.h"
#include "engine/controls/kinds/TemplateKinds.h"
#include "engine/graphics/DrawEnv.h"
#include "engine/graphics/Palette.h"
#include "engine/resources/RsrcCache.h"
#include "platform/Platform.h"
#include "tools/EngineLibrary.h"
#include "tools/PngImage.h"
#include "tools/ScreenPicture.h"
#include "tools/ToolArgs.h"
#include "tools/ToolMessages.h"

namespace {

constexpr uint32_t kEveryLibrary = 0xFFFFFFFFu;
// Room for the shared pictures and string lists of one screen.
constexpr int32_t kCacheSize = 4 * 1024 * 1024;

[[noreturn]] void Usage()
{
    throw std::runtime_error("usage: qmscreen LIBRARY... --tpl NUMBER [--palette ID] OUT.png");
}

struct Options {
    std::vector<std::string> libraries;
    std::string out;
    int32_t tpl = 0;
    std::optional<int32_t> palette;
};

// Options may sit anywhere among the other words. The last plain word is the output and all
// earlier plain words are libraries, so "a b --tpl 5 out.png" gives libraries {a, b}, template
// list 5 and output "out.png". Giving --tpl or --palette twice keeps the last value.
Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool haveTpl = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool option = args[i] == "--tpl" || args[i] == "--palette";
        // An option given as the final word has no value after it, so it is a usage error rather
        // than a read past the end of args.
        if (option && i + 1 >= args.size())
            Usage();
        if (args[i] == "--tpl") {
            options.tpl = static_cast<int32_t>(ParseNumber(args[++i], INT32_MIN, INT32_MAX, "template list"));
            haveTpl = true;
        } else if (args[i] == "--palette") {
            options.palette = static_cast<int32_t>(ParseNumber(args[++i], INT32_MIN, INT32_MAX, "palette"));
        } else {
            positional.push_back(args[i]);
        }
    }
    // At least one library and the output are required. --tpl is also required, even though tpl
    // starts at 0.
    if (!haveTpl || positional.size() < 2)
        Usage();
    options.out = positional.back();
    positional.pop_back();
    options.libraries = std::move(positional);
    return options;
}

// Puts the engine back as the tool found it.
struct EngineScope {
    // The null backend is selected first, then the engine classes are registered, then the
    // caller's template kinds.
    explicit EngineScope(RegisterKinds registerKinds)
    {
        plat::SetBackend(plat::Backend::Null);
        RegisterEngineClasses();
        registerKinds();
    }
    // Runs on every way out of Screen, including when the template work throws, so fonts are
    // deleted and the registrar cleared each time.
    ~EngineScope()
    {
        CDrawEnv::DeleteFonts();
        CRegistrar::Clear();
    }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;
};

void Screen(const Options& options, RegisterKinds registerKinds)
{
    EngineLibrary library(options.libraries);
    // Declared after library, so the engine is torn down before the library, in reverse order of
    // construction.
    EngineScope engine(registerKinds);
    IndexedImage image;
    library.Run([&] {
        InitScreenFonts();
        std::unique_ptr<CPalette> palette = LoadScreenPalette(options.palette);
        CRsrcCache cache(kCacheSize);
        CTplList list(options.tpl, kEveryLibrary, &cache);
        // ShowingWindow returns null for a build result that cannot be shown. That case is
        // reported here with the template list's number.
        std::unique_ptr<CWind> window = ShowingWindow(list.Build(nullptr, nullptr, 0));
        if (!window)
            throw std::runtime_error("template list " + std::to_string(options.tpl) + " builds no frame");
        // palette is not checked for null because LoadScreenPalette throws instead of returning
        // null.
        ShowScreen(*window, *palette);
        image = TakeScreen(*window, *palette);
    });
    // image is filled inside the lambda and written only after Run has returned.
    WriteIndexedPng(options.out, image.width, image.height, image.pixels, image.palette);
}

} // namespace

int RunQmScreen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return RunQmScreenWithKinds(&RegisterAllTemplateKinds, args, out, err);
}

int RunQmScreenWithKinds(RegisterKinds registerKinds, const std::vector<std::string>& args, std::ostream&,
                         std::ostream& err)
{
    return RunToolWork("qmscreen", err, [&] {
        Screen(ParseOptions(args), registerKinds);
        return 0;
    });
}
