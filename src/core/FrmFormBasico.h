#pragma once

#include "core/Abertura.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

class QKeyEvent;

// Base of the register, table, tool and report-selection windows: an MDI child
// of the main window (it also works shown on its own). While open it keeps
// whatever opened it disabled (menu action, toolbar button `btnNome`, opener
// window), so at most one window of each kind exists; it centres itself in the
// MDI area when first shown, frees itself when closed, and turns Enter into
// "next field" in every control except multi-line boxes and controls that
// declare their own use of Enter.
//
// Derived windows lay out their controls on corpo() in their setupUi().
class TfrmFormBasico : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit TfrmFormBasico(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmFormBasico() override;

    // The toolbar button of the main window that opened this window, if any.
    QAbstractButton* btnNome() const { return m_botao; }
    QAction* acaoAbertura() const { return m_acao; }
    QWidget* janelaAbertura() const { return m_janela; }
    int codKemoMusico() const { return m_codKemoMusico; }

    // The window's content area.
    QWidget* corpo() const { return m_corpo; }

    // Windows keep the size their layout asks for; one that benefits from
    // resizing (a long list) may allow it before it is shown.
    void setRedimensionavel(bool redimensionavel) { m_redimensionavel = redimensionavel; }

    // A control where Enter means something else (a search box, a result grid,
    // a code box with a look-up) declares it; Enter then reaches the control.
    static void declaraEnterProprio(QWidget* controle, bool proprio = true);
    static bool temEnterProprio(const QWidget* controle);
    // The one way a control (a result grid, a search box) answers Enter:
    // Enter or Return there runs `acao` (through protegido) and goes no further.
    // Declares the control's own use of Enter. Works in dialogs too.
    static void aoEnter(QWidget* controle, std::function<void()> acao);

    // Shows the window on its own, modal to the application and centred over
    // `pai`, and returns when it has closed (it frees itself on closing).
    void executaModal(QWidget* pai);

public Q_SLOTS:
    void btnFecharFormClick() { close(); }

protected:
    // Runs once, after the base show step (opener disabled, window centred).
    virtual void aoMostrar() {}
    // Asked when the window is about to close; false keeps it open (the window
    // tells the user why).
    virtual bool podeFechar() { return true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FiltroTeclado;

    void FormShow();
    void FormClose();
    bool FormKeyDown(QObject* alvo, QKeyEvent* event);
    void centraliza();

    QPointer<QAction> m_acao;
    QPointer<QAbstractButton> m_botao;
    QPointer<QWidget> m_janela;
    int m_codKemoMusico = 0;
    QWidget* m_corpo = nullptr;
    bool m_mostrada = false;
    bool m_aberturaDesativada = false;
    bool m_redimensionavel = false;
};
