// Quillmere: start the application with the Qt platform and show the splash window.
#include "app/frmprovs.h"
#include "app/windows.h"
#include "controls/programstyle.h"
#include "controls/programtitle.h"
#include "platform/qtplatform.h"
#include "records/databasefolder.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(programTitle());
    // The program ends only through its exit commands, never by a last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new ProgramStyle);
    installPlatform(std::make_unique<QtPlatform>());
    // Settled before any window opens a database; the current folder never changes.
    databasefolder::settle(databasefolder::find(QDir::currentPath(), QCoreApplication::applicationDirPath()));
    frmProvS.show();
    return QApplication::exec();
}
