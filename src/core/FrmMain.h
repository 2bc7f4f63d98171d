#pragma once

#include "core/CatalogoJanelas.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

// The main window: menus, toolbar and status bar, the start-up checks that
// run when it is first shown, and the orderly shut-down. Every child window
// comes from the catalogue, so adding a window never touches this class.
class TfrmMain final : public QMainWindow
{
    Q_OBJECT

public:
    TfrmMain(const CatalogoJanelas& catalogo, EtapasInicio etapas, QStringList argumentos, QWidget* parent = nullptr);

    int fCodKemoMusico() const { return m_codKemoMusico; }
    QMdiArea* mdiArea() const { return m_mdiArea; }

    // Start-up checks, in order; run once, when the window is first shown.
    void FormShow();
    // Closes every child window and ends the program.
    void FechaSistema();
    // Opens the window registered for a menu entry (by the entry's object name).
    QMdiSubWindow* abreJanela(const QString& nomeAcao);

    // The first argument selects the auto-correction run, in any case.
    static bool pedePercentual(const QStringList& argumentos);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setupUi();
    void criaMenus();
    void criaBarraFerramentas();
    void criaBarraStatus();
    QAction* acao(const QString& nome) const;
    void MostraHint(const QString& hint);
    void abreManual();
    void executaInicio();
    void descartaJanelas();

    const CatalogoJanelas& m_catalogo;
    EtapasInicio m_etapas;
    QStringList m_argumentos;
    int m_codKemoMusico = 0;
    bool m_inicioExecutado = false;
    bool m_fechando = false;

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_tlbMain = nullptr;
    QList<QLabel*> m_paineis;
    QHash<QString, QToolButton*> m_botoes;
    QPointer<QWidget> m_manual;
};
