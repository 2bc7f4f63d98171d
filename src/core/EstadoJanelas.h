#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QMdiSubWindow;
class QSettings;
class QWidget;

// Where the user left the windows, kept in a settings file of the user's
// configuration folder (never TUVRA.ini, which names the data and may be shared):
// the main window's geometry and state, each register window's size and the
// column widths of its grids. Installed on the application, it restores a
// register window when it is first shown and remembers it when it closes.
// A window restored where no screen is any more comes back on the screen.
class EstadoJanelas final : public QObject
{
public:
    // `arquivo` empty: janelas.conf in $XDG_CONFIG_HOME/tuvra.
    explicit EstadoJanelas(const QString& arquivo = {}, QObject* pai = nullptr);
    ~EstadoJanelas() override;

    static QString arquivoPadrao();

    // Shows the main window as it was left; false, without showing it, when
    // nothing was remembered: the caller lays the window out itself.
    bool mostraPrincipal(QMainWindow& janela);
    void guardaPrincipal(const QMainWindow& janela);

    void restaura(QMdiSubWindow& janela);
    void guarda(const QMdiSubWindow& janela);

    // Moves a top-level window that no screen shows to the nearest screen, shrunk to fit.
    static void trazParaATela(QWidget& janela);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static QString chave(const QMdiSubWindow& janela);

    QSettings* m_settings;
};
