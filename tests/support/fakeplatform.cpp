// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakeplatform.h"

#include "platform/commondialog.h"

MsgResult FakePlatform::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                   MsgButtons buttons)
{
    messages.append({text, title, icon, buttons});
    // A box with only OK takes nothing from messageAnswers, so queued answers go only to boxes
    // that ask a question.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return messageAnswers.isEmpty() ? MsgResult::Ok : messageAnswers.dequeue();
}

bool FakePlatform::fileDialog(CommonDialog& dialog)
{
    ++fileDialogs;
    // Records the proposed file, or the initial folder when there is none.
    fileDialogStarts.append(dialog.FileName.isEmpty() ? dialog.InitDir : dialog.FileName);
    // The answer is taken before the hook runs, so afterFileDialog may queue answers for a later
    // dialog. The hook also runs when the answer is Cancel.
    const std::optional<QString> answer = fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
    if (afterFileDialog)
        afterFileDialog();
    if (!answer)
        return false;
    // Only an accepted dialog gets a FileName; after a Cancel it is unchanged.
    dialog.FileName = *answer;
    return true;
}

bool FakePlatform::showOpen(CommonDialog& dialog) { return fileDialog(dialog); }
bool FakePlatform::showSave(CommonDialog& dialog) { return fileDialog(dialog); }

bool FakePlatform::showFont(CommonDialog& dialog)
{
    fontDialogFlags.append(dialog.Flags);
    fontDialogInputs.append(dialog.Font);
    const std::optional<FontAttributes> answer = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
    if (!answer)
        return false;
    dialog.Font = *answer;
    return true;
}

std::unique_ptr<PrinterJob> FakePlatform::defaultPrinter()
{
    // With no printer function set, there is no default printer.
    return printer ? printer() : nullptr;
}

QString FakePlatform::clipboardText(bool* ok)
{
    *ok = clipboardReadable;
    return clipboardReadable ? clipboard : QString();
}

FakePlatformScope::FakePlatformScope()
    : m_fake(new FakePlatform)
    , m_previous(installPlatform(std::unique_ptr<Platform>(m_fake)))
{
}

FakePlatformScope::~FakePlatformScope()
{
    // Puts the previous platform back; the platform it returns, the fake, is not kept.
    installPlatform(std::move(m_previous));
}
