#include "core/FrmListaEdicao.h"

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/Protegido.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmListaEdicao::TfrmListaEdicao(const QString& campoChave, const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_campoChave(campoChave)
{
    m_frame = new TfraIAEC(corpo());
    m_frame->setObjectName(QStringLiteral("fraIAEC1"));

    m_modelo = new TModeloLinhas(this);
    m_grade = criaGradeLeitura(corpo(), QStringLiteral("dbgLista"), m_modelo);
    // Room for a handful of rows by default; a window may ask for more.
    m_grade->setMinimumSize(m_grade->fontMetrics().averageCharWidth() * 60,
                            m_grade->verticalHeader()->defaultSectionSize() * 9);

    m_painel = new QWidget(corpo());
    m_painel->setObjectName(QStringLiteral("pnlDados"));

    auto* barra = new QHBoxLayout;
    barra->addWidget(m_frame);
    barra->addStretch();
    auto* layout = new QVBoxLayout(corpo());
    layout->addLayout(barra);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_painel);

    conectaProtegido(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     &TfrmListaEdicao::linhaMudou);
    connect(m_grade, &QTableView::doubleClicked, this, [this] { m_frame->cmd_cad_altera->click(); });
    auto* teclaDelete = new QShortcut(QKeySequence(Qt::Key_Delete), m_grade, nullptr, nullptr, Qt::WidgetShortcut);
    connect(teclaDelete, &QShortcut::activated, this, [this] {
        if (m_teclaDeleteExclui)
            m_frame->cmd_cad_exclui->click();
    });

    instalaCallbacks();
}

void TfrmListaEdicao::linhaMudou()
{
    // Moving through the grid shows each row; never while a record is being edited.
    if (!m_frame->editando())
        carregaLinhaAtual();
    aplicaRegrasDaLinha();
}

void TfrmListaEdicao::instalaCallbacks()
{
    m_frame->onFormInsere = [this] { return FormInsere(); };
    m_frame->onFormAltera = [this] { return FormAltera(); };
    m_frame->onFormDeleta = [this] { FormDeleta(); };
    m_frame->onFormGrava = [this](QChar operacao) { return FormGrava(operacao); };
    m_frame->onFormCancela = [this] { FormCancela(); };
    m_frame->onFormLock = [this](QChar operacao, bool editando) { FormLock(operacao, editando); };
    // At rest; the hooks are not called from here, the derived window is not built yet.
    m_grade->setEnabled(true);
    m_painel->setEnabled(false);
}

void TfrmListaEdicao::aoMostrar()
{
    if (!m_listaLida)
        MostraDados();
}

void TfrmListaEdicao::setConsulta(bool consulta)
{
    m_consulta = consulta;
    aplicaRegrasDaLinha();
}

void TfrmListaEdicao::setLinhaProtegida(std::function<bool(const QSqlRecord&)> protegida)
{
    m_protegida = std::move(protegida);
    aplicaRegrasDaLinha();
}

bool TfrmListaEdicao::linhaDoEscritorio(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("usuario")).toString().trimmed() == u"KEMO";
}

int TfrmListaEdicao::linhaCorrente() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

bool TfrmListaEdicao::temLinhas() const
{
    return m_modelo->rowCount() > 0;
}

QSqlRecord TfrmListaEdicao::linhaAtual() const
{
    const int linha = linhaCorrente();
    return linha >= 0 ? m_modelo->linha(linha) : m_modelo->linhas().colunas;
}

QVariant TfrmListaEdicao::chaveAtual() const
{
    const int linha = linhaCorrente();
    return linha >= 0 ? m_modelo->linha(linha).value(m_campoChave) : QVariant();
}

void TfrmListaEdicao::selecionaLinha(int linha)
{
    if (linha < 0 || linha >= m_modelo->rowCount()) {
        m_grade->setCurrentIndex({});
        return;
    }
    const int coluna = std::max(m_grade->currentIndex().column(), 0);
    m_grade->setCurrentIndex(m_modelo->index(linha, coluna));
    m_grade->scrollTo(m_grade->currentIndex());
}

bool TfrmListaEdicao::selecionaChave(const QVariant& chave)
{
    const int linha = m_modelo->procura(m_campoChave, chave);
    if (linha < 0)
        return false;
    selecionaLinha(linha);
    return true;
}

void TfrmListaEdicao::MostraDados()
{
    const QVariant chave = chaveAtual();
    const int posicao = linhaCorrente();
    m_listaLida = true;
    m_modelo->setLinhas(lerLinhas());
    m_grade->resizeColumnsToContents();
    // The same row again when it is still there, else the one now in its place.
    if (!selecionaChave(chave))
        selecionaLinha(std::min(std::max(posicao, 0), m_modelo->rowCount() - 1));
    if (!m_frame->editando())
        carregaLinhaAtual();
    aplicaRegrasDaLinha();
}

void TfrmListaEdicao::carregaLinhaAtual()
{
    carregaCampos(linhaAtual());
}

void TfrmListaEdicao::aplicaRegrasDaLinha()
{
    if (m_frame->editando())
        return;
    if (m_consulta) {
        for (QToolButton* b : {m_frame->cmd_cad_novo, m_frame->cmd_cad_altera, m_frame->cmd_cad_exclui})
            b->setEnabled(false);
        return;
    }
    const bool protegida = temLinhas() && m_protegida && m_protegida(linhaAtual());
    m_frame->cmd_cad_altera->setEnabled(!protegida);
    m_frame->cmd_cad_exclui->setEnabled(!protegida);
}

QWidget* TfrmListaEdicao::primeiroCampo() const
{
    for (QWidget* w = m_painel->nextInFocusChain(); w && w != m_painel; w = w->nextInFocusChain()) {
        if (!m_painel->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            return w;
    }
    return nullptr;
}

void TfrmListaEdicao::focaPrimeiroCampo()
{
    // A window that already chose the input to start with keeps its choice.
    if (m_painel->isAncestorOf(focusWidget()))
        return;
    if (QWidget* campo = primeiroCampo())
        campo->setFocus(Qt::OtherFocusReason);
}

bool TfrmListaEdicao::FormInsere()
{
    if (m_consulta)
        return false;
    m_chaveEdicao = QVariant();
    limpaCampos();
    if (!aoIncluir())
        return false;
    focaPrimeiroCampo();
    return true;
}

bool TfrmListaEdicao::FormAltera()
{
    if (m_consulta)
        return false;
    if (!temLinhas()) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return false;
    }
    if (m_protegida && m_protegida(linhaAtual())) {
        Dialogs::error(windowTitle(), QStringLiteral("O registro não pode ser alterado !"));
        return false;
    }
    m_chaveEdicao = chaveAtual();
    if (!aoAlterar())
        return false;
    focaPrimeiroCampo();
    return true;
}

void TfrmListaEdicao::FormDeleta()
{
    if (m_consulta || !temLinhas())
        return;
    if (m_protegida && m_protegida(linhaAtual())) {
        Dialogs::error(windowTitle(), QStringLiteral("O registro não pode ser excluído !"));
        return;
    }
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa = QStringLiteral("O registro não pode ser excluído !");
    try {
        if (!excluiRegistro(chaveAtual()))
            Dialogs::error(windowTitle(), recusa);
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(recusa, erro));
    }
    MostraDados();
}

bool TfrmListaEdicao::FormGrava(QChar operacao)
{
    if (!valida(operacao))
        return false;
    QVariant chave;
    try {
        chave = gravaRegistro(operacao, m_chaveEdicao);
    } catch (const DatabaseError& erro) {
        // The typed data stays in the inputs, so the user can correct it or cancel.
        if (m_relerAposErro)
            MostraDados();
        if (m_mostraErroBanco)
            Dialogs::information(TAplicacao::titulo(), erro.text());
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    m_chaveEdicao = QVariant();
    MostraDados();
    selecionaChave(chave);
    return true;
}

void TfrmListaEdicao::FormCancela()
{
    m_chaveEdicao = QVariant();
    carregaLinhaAtual();
}

void TfrmListaEdicao::FormLock(QChar operacao, bool editando)
{
    m_grade->setEnabled(!editando);
    m_painel->setEnabled(editando);
    travaControles(operacao, editando);
    if (!editando) {
        carregaLinhaAtual();
        aplicaRegrasDaLinha();
    }
}
