/*
 * Controls a list-and-edit area: a TfraIAEC toolbar above a read-only grid over a TModeloLinhas,
 * with an edit panel below. The owner supplies data access and field handling through
 * GanchosListaEdicao, and the toolbar's callbacks go to the Form methods, which call those hooks,
 * reread the list and move the selection. Every row change passes through linhaMudou, which loads
 * the row into the panel unless a record is being edited, reapplies the button rules and reloads
 * any linked detail. Two controllers joined by ligaDetalhe as master and detail disable each
 * other's toolbar and grid while either one edits.
 */
#include "core/ControladorListaEdicao.h"

#include "core/Aplicacao.h"
#include "core/AvisoGravacao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/JanelaDoControle.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"

#include <QAbstractProxyModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

ControladorListaEdicao::ControladorListaEdicao(GanchosListaEdicao& ganchos, const QString& campoChave, QWidget* area,
                                               const Nomes& nomes)
    : QObject(area), m_ganchos(ganchos), m_campoChave(campoChave)
{
    // The frame, the grid and the panel all take area as parent; the controller itself is a
    // QObject child of area.
    m_frame = new TfraIAEC(area);
    m_frame->setObjectName(nomes.frame);

    m_modelo = new TModeloLinhas(this);
    m_grade = criaGradeLeitura(area, nomes.grade, m_modelo);
    // Room for a handful of rows by default; a window may ask for more.
    m_grade->setMinimumSize(m_grade->fontMetrics().averageCharWidth() * 60,
                            m_grade->verticalHeader()->defaultSectionSize() * 9);

    m_painel = new QWidget(area);
    m_painel->setObjectName(nomes.painel);

    auto* barra = new QHBoxLayout;
    barra->addWidget(m_frame);
    barra->addStretch();
    m_layout = new QVBoxLayout(area);
    m_layout->addLayout(barra);
    m_layout->addWidget(m_grade, 1);
    m_layout->addWidget(m_painel);

    conectaGrade();
    // A double-click presses the change button, so it goes through the same checks as a click.
    connect(m_grade, &QTableView::doubleClicked, this, [this] { m_frame->cmd_cad_altera->click(); });
    // WidgetShortcut makes Delete act only while the grid has focus, and it deletes only when
    // m_teclaDeleteExclui is set.
    auto* teclaDelete = new QShortcut(QKeySequence(Qt::Key_Delete), m_grade, nullptr, nullptr, Qt::WidgetShortcut);
    connect(teclaDelete, &QShortcut::activated, this, [this] {
        if (m_teclaDeleteExclui)
            m_frame->cmd_cad_exclui->click();
    });

    // The frame drives editing through these callbacks, and each one forwards to the matching Form
    // method of this controller.
    m_frame->onFormInsere = [this] { return FormInsere(); };
    m_frame->onFormAltera = [this] { return FormAltera(); };
    m_frame->onFormDeleta = [this] { FormDeleta(); };
    m_frame->onFormGrava = [this](Operacao operacao) { return FormGrava(operacao); };
    m_frame->onFormCancela = [this] { FormCancela(); };
    m_frame->onFormLock = [this](Operacao operacao, bool editando) { FormLock(operacao, editando); };
    // At rest; the hooks are not called from here, the owner is not built yet.
    m_grade->setEnabled(true);
    m_painel->setEnabled(false);
}

void ControladorListaEdicao::conectaGrade()
{
    conectaProtegido(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     &ControladorListaEdicao::linhaMudou);
}

void ControladorListaEdicao::setApresentacao(QAbstractProxyModel* apresentacao)
{
    apresentacao->setSourceModel(m_modelo);
    // A new model brings a new selection model, whose row changes are followed instead.
    m_grade->setModel(apresentacao);
    conectaGrade();
}

QString ControladorListaEdicao::titulo() const
{
    const QWidget* janela = janelaDoControle(m_frame);
    return janela ? janela->windowTitle() : QString();
}

bool ControladorListaEdicao::editando() const
{
    return m_frame->editando();
}

void ControladorListaEdicao::setConsulta(bool consulta)
{
    m_consulta = consulta;
    aplicaRegrasDaLinha();
}

void ControladorListaEdicao::setLinhaProtegida(std::function<bool(const QSqlRecord&)> protegida)
{
    m_protegida = std::move(protegida);
    aplicaRegrasDaLinha();
}

void ControladorListaEdicao::setSoComLinhas(bool soComLinhas)
{
    m_soComLinhas = soComLinhas;
    aplicaRegrasDaLinha();
}

void ControladorListaEdicao::setExclusaoNaGravacao(bool naGravacao)
{
    m_frame->setExclusaoNaGravacao(naGravacao);
}

bool ControladorListaEdicao::linhaDoEscritorio(const QSqlRecord& linha)
{
    // Compares the trimmed usuario with KEMO, case included; for example, "KEMO  " matches and
    // "kemo" does not.
    return linha.value(QStringLiteral("usuario")).toString().trimmed() == u"KEMO";
}

int ControladorListaEdicao::linhaCorrente() const
{
    const QModelIndex atual = m_grade->currentIndex();
    // Answers -1 when there is no current index or when it points past the model's rows.
    return atual.isValid() && atual.row() < m_modelo->rowCount() ? atual.row() : -1;
}

bool ControladorListaEdicao::temLinhas() const
{
    return m_modelo->rowCount() > 0;
}

QSqlRecord ControladorListaEdicao::linhaAtual() const
{
    const int linha = linhaCorrente();
    // With no current row, this answers the model's column record, so the hooks still see the
    // field names.
    return linha >= 0 ? m_modelo->linha(linha) : m_modelo->linhas().colunas;
}

QVariant ControladorListaEdicao::chaveAtual() const
{
    const int linha = linhaCorrente();
    return linha >= 0 ? m_modelo->linha(linha).value(m_campoChave) : QVariant();
}

void ControladorListaEdicao::selecionaLinha(int linha)
{
    // Any row out of range, including -1 on an empty list, clears the current index.
    if (linha < 0 || linha >= m_modelo->rowCount()) {
        m_grade->setCurrentIndex({});
        return;
    }
    // Moving between rows keeps the current column, or uses column 0 when there was none.
    const int coluna = std::max(m_grade->currentIndex().column(), 0);
    m_grade->setCurrentIndex(m_grade->model()->index(linha, coluna));
    m_grade->scrollTo(m_grade->currentIndex());
}

bool ControladorListaEdicao::selecionaChave(const QVariant& chave)
{
    // An invalid key, or one not found in the list, fails without touching the selection.
    const int linha = chave.isValid() ? m_modelo->procura(m_campoChave, chave) : -1;
    if (linha < 0)
        return false;
    selecionaLinha(linha);
    return true;
}

void ControladorListaEdicao::MostraDados()
{
    // Rereads the list and stays on the same key, or near the same position when that row is gone.
    releLista(chaveAtual(), linhaCorrente());
}

void ControladorListaEdicao::MostraDados(const QVariant& chave)
{
    // Starts at the given key, or at the first row when the key is not found.
    releLista(chave, 0);
}

void ControladorListaEdicao::releLista(const QVariant& chave, int posicao)
{
    m_listaLida = true;
    {
        // One row change, announced below, however many the model and the selection make.
        const QSignalBlocker bloqueio(m_grade->selectionModel());
        m_modelo->setLinhas(m_ganchos.lerLinhas());
        if (!selecionaChave(chave))
            selecionaLinha(std::min(std::max(posicao, 0), m_modelo->rowCount() - 1));
    }
    m_grade->resizeColumnsToContents();
    m_grade->viewport()->update();
    // Called by hand because the blocked selection model sent no currentRowChanged signal.
    linhaMudou();
    // The row count may have changed, so the link with master or detail is checked again.
    aplicaVinculo();
}

void ControladorListaEdicao::linhaMudou()
{
    // Moving through the grid shows each row; never while a record is being edited.
    if (!editando())
        carregaLinhaAtual();
    aplicaRegrasDaLinha();
    if (m_detalhe)
        m_detalhe->recarregaDoMestre();
    Q_EMIT linhaAtualMudou();
}

void ControladorListaEdicao::recarregaDoMestre()
{
    // Another master row: the detail starts at its first row.
    MostraDados(QVariant());
}

void ControladorListaEdicao::carregaLinhaAtual()
{
    m_ganchos.carregaCampos(linhaAtual());
}

void ControladorListaEdicao::aplicaRegrasDaLinha()
{
    // While editing, or while a deletion is pending, the buttons follow the frame's own state and
    // are left alone here.
    if (editando() || m_frame->exclusaoPendente())
        return;
    if (m_consulta) {
        for (QToolButton* b : {m_frame->cmd_cad_novo, m_frame->cmd_cad_altera, m_frame->cmd_cad_exclui})
            b->setEnabled(false);
        return;
    }
    // Protection is asked only of a real row. With m_soComLinhas set and no rows, change and
    // delete are disabled; the new button is never touched here.
    const bool protegida = temLinhas() && m_protegida && m_protegida(linhaAtual());
    const bool semAlvo = m_soComLinhas && !temLinhas();
    m_frame->cmd_cad_altera->setEnabled(!protegida && !semAlvo);
    m_frame->cmd_cad_exclui->setEnabled(!protegida && !semAlvo);
}

void ControladorListaEdicao::ligaDetalhe(ControladorListaEdicao* detalhe)
{
    m_detalhe = detalhe;
    // Each side holds a raw pointer to the other, and neither one owns the other.
    detalhe->m_mestre = this;
    aplicaVinculo();
    detalhe->aplicaVinculo();
}

void ControladorListaEdicao::aplicaVinculo()
{
    if (!m_mestre && !m_detalhe)
        return;
    // Only the direct master and detail are checked, not anything further along a chain of links.
    const bool outroEdita = (m_mestre && m_mestre->editando()) || (m_detalhe && m_detalhe->editando());
    // A detail's toolbar also stays off while its master has no rows.
    m_frame->setEnabled(!outroEdita && (!m_mestre || m_mestre->temLinhas()));
    m_grade->setEnabled(!editando() && !outroEdita);
}

QWidget* ControladorListaEdicao::primeiroCampoDoPainel() const
{
    // Walks the focus chain from the panel and stops at the first widget outside it, taking the
    // first enabled, visible widget that accepts Tab.
    for (QWidget* w = m_painel->nextInFocusChain(); w && w != m_painel; w = w->nextInFocusChain()) {
        if (!m_painel->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            return w;
    }
    return nullptr;
}

void ControladorListaEdicao::focaPrimeiroCampo()
{
    // An owner that already chose the input to start with keeps its choice.
    if (QWidget* janela = janelaDoControle(m_painel); janela && m_painel->isAncestorOf(janela->focusWidget()))
        return;
    // A field named by the owner's hook takes priority over the focus-chain search.
    QWidget* campo = m_ganchos.primeiroCampo();
    if (!campo)
        campo = primeiroCampoDoPainel();
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
}

bool ControladorListaEdicao::FormInsere()
{
    if (m_consulta)
        return false;
    // An invalid edit key marks the save as an insertion when it reaches gravaRegistro.
    m_chaveEdicao = QVariant();
    m_ganchos.limpaCampos();
    // A false answer from the hook cancels the insertion, even though the fields have already been
    // cleared.
    if (!m_ganchos.aoIncluir())
        return false;
    focaPrimeiroCampo();
    return true;
}

bool ControladorListaEdicao::FormAltera()
{
    if (m_consulta)
        return false;
    if (!temLinhas()) {
        Dialogs::information(titulo(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return false;
    }
    if (m_protegida && m_protegida(linhaAtual())) {
        Dialogs::error(titulo(), QStringLiteral("O registro não pode ser alterado !"));
        return false;
    }
    // The key is captured now, so the save targets this row even if the list is reread during
    // editing.
    m_chaveEdicao = chaveAtual();
    if (!m_ganchos.aoAlterar())
        return false;
    focaPrimeiroCampo();
    return true;
}

void ControladorListaEdicao::FormDeleta()
{
    exclui();
}

bool ControladorListaEdicao::exclui()
{
    if (m_consulta || !temLinhas())
        return false;
    const QString recusa = QStringLiteral("O registro não pode ser excluído !");
    if (m_protegida && m_protegida(linhaAtual())) {
        Dialogs::error(titulo(), recusa);
        return false;
    }
    // The checks run in order: protection, then the owner's hook, then the confirmation; a refusal
    // at any of them leaves the list unread.
    if (!m_ganchos.aoExcluir())
        return false;
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return false;
    try {
        // A false answer and a DatabaseError both show the refusal message, while RegistroExcluido
        // shows its own text as a warning. In every one of these cases the list is reread and true
        // is returned.
        if (!m_ganchos.excluiRegistro(chaveAtual()))
            Dialogs::error(titulo(), recusa);
    } catch (const RegistroExcluido& erro) {
        Dialogs::warning(titulo(), erro.text());
    } catch (const DatabaseError& erro) {
        Dialogs::error(titulo(), comMotivo(recusa, erro));
    }
    MostraDados();
    return true;
}

bool ControladorListaEdicao::FormGrava(Operacao operacao)
{
    // A deletion deferred to the save button runs the same path as the delete button.
    if (operacao == Operacao::Exclusao)
        return exclui();
    if (!m_ganchos.valida(operacao))
        return false;
    QVariant chave;
    try {
        // The hook returns the key of the saved row, and releLista selects that row afterwards.
        chave = m_ganchos.gravaRegistro(operacao, m_chaveEdicao);
    } catch (const RegistroExcluido& erro) {
        // The row (or the one it hangs on) is gone: nothing was written, and
        // the input stays; this is no fault of the typed data.
        if (m_relerAposErro)
            MostraDados();
        // With m_soErroBanco set, only the database text is shown, under the application title.
        if (m_soErroBanco)
            Dialogs::error(TAplicacao::titulo(), erro.text());
        else
            Dialogs::warning(titulo(), erro.text());
        return false;
    } catch (const DatabaseError& erro) {
        // The typed data stays in the inputs, so the user can correct it or cancel.
        if (m_relerAposErro)
            MostraDados();
        // The database message has three forms: the bare error text, the error text followed by
        // the common warning, or the common warning alone.
        if (m_soErroBanco)
            Dialogs::error(TAplicacao::titulo(), erro.text());
        else if (m_mostraErroBanco)
            avisaGravacaoRecusada(titulo(), erro);
        else
            avisaGravacaoRecusada(titulo());
        return false;
    }
    // Cleared only after a successful save; after a failure the key is kept, so a retry targets
    // the same row.
    m_chaveEdicao = QVariant();
    releLista(chave, linhaCorrente());
    return true;
}

void ControladorListaEdicao::FormCancela()
{
    m_chaveEdicao = QVariant();
    // Reloading the current row throws away whatever was typed.
    carregaLinhaAtual();
}

void ControladorListaEdicao::FormLock(Operacao operacao, bool editando)
{
    m_grade->setEnabled(!editando);
    // A row marked for deletion is not typed into.
    m_painel->setEnabled(editando && operacao != Operacao::Exclusao);
    m_ganchos.travaControles(operacao, editando);
    // When editing ends, the panel shows the stored row again and the button rules come back,
    // since aplicaRegrasDaLinha skipped them during the edit.
    if (!editando) {
        carregaLinhaAtual();
        aplicaRegrasDaLinha();
    }
    aplicaVinculo();
    // Both neighbours enable or disable themselves again as this side starts or stops editing.
    if (m_mestre)
        m_mestre->aplicaVinculo();
    if (m_detalhe)
        m_detalhe->aplicaVinculo();
}
