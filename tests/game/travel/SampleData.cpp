/*
 * Points the tests at the sample game data, mapping drive C to the source tree's data/game folder
 * and D to a temporary folder, then adding the QM3Data and QM3Lang folders as libraries and
 * registering template types.
 */
#include "tests/game/travel/SampleData.h"

#include <memory>

#include "engine/resources/FoldLib.h"
#include "engine/resources/LibMgr.h"
#include "game/shell/TemplateTypes.h"
#include "platform/files/Files.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestEnv.h"

namespace traveltest {

void OpenSampleData()
{
    plat::SetDrives({{'C', qmtest::SourceDir() / "data" / "game", plat::DriveKind::Fixed},
                     {'D', qmtest::TempDir(), plat::DriveKind::Fixed}});
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Data"));
    GetLibMgr()->AddLibrary(std::make_unique<CFoldLib>("C:\\QM3Lang"));
    RegisterTemplateTypes();
}

std::string Golden(const std::string& name, const std::string& actual)
{
    // The golden files sit under tests/game/travel/golden.
    return qmtest::GoldenText(qmtest::SourceDir() / "tests" / "game" / "travel" / "golden" / name, actual);
}

} // namespace traveltest
