/*
 * Creates the shared application and points the settings at the temporary folder before
 * initialising them.
 */
#include "ToolDialogFixture.h"

#include "model/CSettings.h"

void ToolDialogTest::SetUp()
{
    GuiTestApp();
    ASSERT_TRUE(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("U3_APP_DATA_PATH");
    model::InitAppSettings();
}
