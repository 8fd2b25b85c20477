#pragma once

#include "support/Child.h"
#include "support/gui/GuiTestApp.h"
#include "support/gui/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// A tool window's test: the settings and every file live in a fresh temporary folder, and the
// prompts are answered by the test.
class ToolDialogTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
};
