#pragma once

#include "core/Operacao.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class QAction;
class QKeyEvent;
class QToolButton;

// The record-editing toolbar of the register windows: new, delete, alter,
// save, cancel and close. The frame owns the editing state and the enabling
// of its buttons; the window answers through the six callbacks, which it
// assigns when it is created. Every callback has a default that does nothing
// (answering true where a Boolean is expected).
//
// Shortcuts (Ctrl+I/E/A/S/N/F) belong to the window that holds the frame, so
// frames in different windows never see each other's keys. When one window
// holds several frames and more than one could take a key, the frame nearest
// to the focused control takes it.
class TfraIAEC : public QFrame
{
    Q_OBJECT

public:
    explicit TfraIAEC(QWidget* parent = nullptr);

    // Nenhuma browsing, Inclusao inserting, Alteracao altering, Exclusao while
    // the delete callback runs (or, deleting on "Gravar", until saved or cancelled).
    Operacao operacao() const { return m_operacao; }
    bool editando() const { return m_operacao == Operacao::Inclusao || m_operacao == Operacao::Alteracao; }

    // "Excluir" only marks the record: the frame waits with "Gravar" and
    // "Cancelar" enabled, and "Gravar" calls onFormGrava(Exclusao), which
    // deletes (default off: "Excluir" calls onFormDeleta at once).
    void setExclusaoNaGravacao(bool naGravacao) { m_exclusaoNaGravacao = naGravacao; }
    bool exclusaoPendente() const { return m_exclusaoNaGravacao && m_operacao == Operacao::Exclusao; }

    // Buttons, left to right. A window without insertion hides cmd_cad_novo,
    // for example; a hidden or disabled button ignores its shortcut.
    QToolButton* const cmd_cad_novo;
    QToolButton* const cmd_cad_exclui;
    QToolButton* const cmd_cad_altera;
    QToolButton* const cmd_cad_grava;
    QToolButton* const cmd_cad_cancela;
    QToolButton* const btnFecharForm;

    QAction* const actIncluir;
    QAction* const actExclui;
    QAction* const actAlterar;
    QAction* const actSalvar;
    QAction* const actCancelar;
    QAction* const actFecharForm;

    // Prepare a new record; false refuses (the frame then cancels).
    std::function<bool()> onFormInsere;
    // Prepare the current record for change; false refuses.
    std::function<bool()> onFormAltera;
    // Delete the current record, asking for confirmation itself.
    std::function<void()> onFormDeleta;
    // Validate and store (Inclusao new, Alteracao change; Exclusao deletes when
    // the delete waits for "Gravar"); false keeps the frame editing.
    std::function<bool(Operacao)> onFormGrava;
    // Discard the edit and show the stored data again.
    std::function<void()> onFormCancela;
    // Enable the entry fields when editing, the browsing controls otherwise.
    std::function<void(Operacao, bool)> onFormLock;

    // The window the frame closes and whose keyboard focus its shortcuts follow.
    QWidget* janela() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FiltroTeclado;

    QToolButton* criaBotao(QAction* acao, const QString& nome);
    void botaoClicado(QToolButton* botao);
    void executaBotao(QToolButton* botao);
    void passoNavegacao();
    void passoEdicao();
    void sequenciaCancelamento();
    void acaoDisparada(QAction* acao);
    void sincronizaAcao(QToolButton* botao);
    void anexaAtalhos();
    QToolButton* botaoDa(QAction* acao) const;
    QAction* acaoDo(QToolButton* botao) const;
    bool resolveAtalhoAmbiguo(QAction* acao);
    bool reservaAtalho(QObject* alvo, const QKeyEvent* event) const;

    Operacao m_operacao = Operacao::Nenhuma;
    bool m_exclusaoNaGravacao = false;
    QPointer<QWidget> m_escopoAtalhos;
};
