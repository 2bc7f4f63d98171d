#include "Programa.h"

#include "Modulos.h"
#include "core/Aplicacao.h"
#include "core/DmCnxMain.h"
#include "core/FrmMain.h"
#include "core/QtDialogs.h"
#include "core/RegionalFormats.h"
#include "core/Termination.h"

#include <QScreen>

int executaPrograma(int argc, char** argv, const std::function<void()>& aposMostrar)
{
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tuvra"));
    RegionalFormats::aplicar();
    Termination::onSignalsQuit();

    QtDialogs dialogs;
    Dialogs::install(&dialogs);

    CatalogoJanelas catalogo;
    EtapasInicio etapas;
    registraModulos(catalogo, etapas);

    // Outlives every window: their destructors and cancel paths still reach the database.
    TDmCnxMain conexoes;
    TfrmMain janela(catalogo, etapas, QApplication::arguments());
    // Without a window manager "maximized" means nothing; start with the whole screen anyway.
    janela.setGeometry(janela.screen()->availableGeometry());
    janela.showMaximized();
    if (aposMostrar)
        aposMostrar();
    const int status = QApplication::exec();
    Dialogs::install(nullptr);
    return status;
}
