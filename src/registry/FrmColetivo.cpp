#include "registry/FrmColetivo.h"

#include "core/Aplicacao.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"
#include "registry/FrmListaTitulares.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QTableView* criaGrade(QWidget* pai, const QString& nome, TModeloLinhas* modelo, int linhasVisiveis)
{
    QTableView* grade = criaGradeLeitura(pai, nome, modelo);
    grade->setMinimumHeight(alturaParaLinhas(grade, linhasVisiveis));
    return grade;
}

QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai)
{
    auto* r = new QLabel(texto, pai);
    r->setBuddy(campo);
    return r;
}

int linhaCorrente(const QTableView* grade)
{
    const QModelIndex atual = grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

QSqlRecord linhaDa(const QTableView* grade, const TModeloLinhas* modelo)
{
    const int linha = linhaCorrente(grade);
    return linha >= 0 && linha < modelo->rowCount() ? modelo->linha(linha) : QSqlRecord();
}

// The row with `chave` in `campo` becomes current; else the first row, or none.
void selecionaLinha(QTableView* grade, const TModeloLinhas* modelo, const QString& campo, int chave)
{
    int linha = chave != 0 ? modelo->procura(campo, chave) : -1;
    if (linha < 0 && modelo->rowCount() > 0)
        linha = 0;
    grade->setCurrentIndex(linha < 0 ? QModelIndex() : modelo->index(linha, 0));
    if (linha >= 0)
        grade->scrollTo(grade->currentIndex());
}

} // namespace

TfrmColetivo::TfrmColetivo(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    escolheTitular = [](QWidget* dono) {
        TfrmListaTitulares picker(dono);
        picker.pesquisa(TdmListaTitulares::Conexo);
        return picker.Codigo();
    };
    setupUi();
    instalaCallbacks();
    // The user starts by searching: the list stays empty until then.
    carregaCombos();
    lerColetivos(0);
}

TfrmColetivo::~TfrmColetivo() = default;

void TfrmColetivo::setupUi()
{
    setObjectName(QStringLiteral("frmColetivo"));
    setWindowTitle(QStringLiteral("Coletivos"));
    setRedimensionavel(true);
    montaColetivo();
    montaTitular();
    auto* layout = new QVBoxLayout(corpo());
    layout->addWidget(pnlColetivo, 3);
    layout->addWidget(PanelTitular, 2);
    txtFiltro->setFocus();
}

void TfrmColetivo::montaColetivo()
{
    pnlColetivo = new QGroupBox(QStringLiteral("Coletivos"), corpo());
    pnlColetivo->setObjectName(QStringLiteral("pnlColetivo"));

    fraColetivo = new TfraIAEC(pnlColetivo);
    fraColetivo->setObjectName(QStringLiteral("fraColetivo"));

    gbxFiltro = new QGroupBox(QStringLiteral("Filtro"), pnlColetivo);
    gbxFiltro->setObjectName(QStringLiteral("gbxFiltro"));
    txtFiltro = new TEditMaiusculo(60, gbxFiltro);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    connect(txtFiltro, &QLineEdit::returnPressed, this, &TfrmColetivo::Pesquisar);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), gbxFiltro);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmColetivo::Pesquisar);
    auto* layoutFiltro = new QHBoxLayout(gbxFiltro);
    layoutFiltro->addWidget(rotulo(QStringLiteral("Nome do Coletivo"), txtFiltro, gbxFiltro));
    layoutFiltro->addWidget(txtFiltro, 1);
    layoutFiltro->addWidget(btnPesquisar);

    m_coletivos = new TModeloLinhas(this);
    m_coletivos->setColunas({{QStringLiteral("cod_coletivo"), QStringLiteral("Código"), {}, Qt::AlignCenter},
                             {QStringLiteral("nome"), QStringLiteral("Nome")}});
    DbgColetivo = criaGrade(pnlColetivo, QStringLiteral("DbgColetivo"), m_coletivos, 6);
    DbgColetivo->setColumnWidth(0, 80);
    DbgColetivo->setMinimumWidth(DbgColetivo->fontMetrics().averageCharWidth() * 100);
    connect(DbgColetivo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { protegido([this] { carregaColetivo(); }); });
    connect(DbgColetivo, &QTableView::doubleClicked, this, [this] { fraColetivo->cmd_cad_altera->click(); });

    pnlDadosColetivo = new QWidget(pnlColetivo);
    pnlDadosColetivo->setObjectName(QStringLiteral("pnlDadosColetivo"));
    pnlCodColetivo = new QLabel(pnlDadosColetivo);
    pnlCodColetivo->setObjectName(QStringLiteral("pnlCodColetivo"));
    pnlCodColetivo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pnlCodColetivo->setMinimumWidth(pnlCodColetivo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    txtNome = new TEditMaiusculo(60, pnlDadosColetivo);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtPseudonimo = new TEditMaiusculo(60, pnlDadosColetivo);
    txtPseudonimo->setObjectName(QStringLiteral("txtPseudonimo"));
    txtCodCAE = new TEditMaiusculo(11, pnlDadosColetivo);
    txtCodCAE->setObjectName(QStringLiteral("txtCodCAE"));
    txtCodCAE->setMaximumWidth(txtCodCAE->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 24);
    ckbInternacional = new QCheckBox(QStringLiteral("Internacional"), pnlDadosColetivo);
    ckbInternacional->setObjectName(QStringLiteral("ckbInternacional"));
    cbSiglaPais = new TDblComboBoxText(pnlDadosColetivo);
    cbSiglaPais->setObjectName(QStringLiteral("cbSiglaPais"));
    cbSiglaPais->setCampoChave(QStringLiteral("sigla"));
    cbSiglaPais->setCampoDesc(QStringLiteral("sigla"));
    cbSiglaPais->setMaximumWidth(cbSiglaPais->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 48);
    cbTipoColetivo = new TDblComboBoxText(pnlDadosColetivo);
    cbTipoColetivo->setObjectName(QStringLiteral("cbTipoColetivo"));
    cbTipoColetivo->setCampoChave(QStringLiteral("id_coletivo_tipo"));
    cbTipoColetivo->setCampoDesc(QStringLiteral("descricao"));
    cbTipoColetivo->setMinimumWidth(cbTipoColetivo->fontMetrics().horizontalAdvance(QStringLiteral("ORQUESTRA")) + 48);

    auto* dados = new QGridLayout(pnlDadosColetivo);
    dados->setContentsMargins(0, 4, 0, 0);
    dados->addWidget(rotulo(QStringLiteral("Código"), pnlCodColetivo, pnlDadosColetivo), 0, 0);
    dados->addWidget(pnlCodColetivo, 0, 1);
    dados->addWidget(rotulo(QStringLiteral("Nome *"), txtNome, pnlDadosColetivo), 0, 2);
    dados->addWidget(txtNome, 0, 3, 1, 3);
    dados->addWidget(rotulo(QStringLiteral("Cod. CAE"), txtCodCAE, pnlDadosColetivo), 1, 0);
    dados->addWidget(txtCodCAE, 1, 1);
    dados->addWidget(rotulo(QStringLiteral("Pseudonimo"), txtPseudonimo, pnlDadosColetivo), 1, 2);
    dados->addWidget(txtPseudonimo, 1, 3, 1, 3);
    dados->addWidget(rotulo(QStringLiteral("Sigla"), cbSiglaPais, pnlDadosColetivo), 2, 0);
    dados->addWidget(cbSiglaPais, 2, 1);
    dados->addWidget(rotulo(QStringLiteral("Tipo"), cbTipoColetivo, pnlDadosColetivo), 2, 2);
    dados->addWidget(cbTipoColetivo, 2, 3);
    dados->addWidget(ckbInternacional, 2, 4);
    dados->setColumnStretch(3, 1);
    dados->setColumnStretch(5, 1);

    auto* barra = new QHBoxLayout;
    barra->addWidget(fraColetivo);
    barra->addStretch();
    auto* layout = new QVBoxLayout(pnlColetivo);
    layout->addLayout(barra);
    layout->addWidget(gbxFiltro);
    layout->addWidget(DbgColetivo, 1);
    layout->addWidget(pnlDadosColetivo);
}

void TfrmColetivo::montaTitular()
{
    PanelTitular = new QGroupBox(QStringLiteral("Integrantes"), corpo());
    PanelTitular->setObjectName(QStringLiteral("PanelTitular"));

    fraTitular = new TfraIAEC(PanelTitular);
    fraTitular->setObjectName(QStringLiteral("fraTitular"));
    // The members' buttons have no keys of their own, so the collective's keys are never ambiguous.
    for (QAction* acao : {fraTitular->actIncluir, fraTitular->actExclui, fraTitular->actAlterar, fraTitular->actSalvar,
                          fraTitular->actCancelar, fraTitular->actFecharForm})
        acao->setShortcut({});
    for (QToolButton* botao : {fraTitular->cmd_cad_novo, fraTitular->cmd_cad_exclui, fraTitular->cmd_cad_altera,
                               fraTitular->cmd_cad_grava, fraTitular->cmd_cad_cancela})
        botao->setToolTip(botao->statusTip());
    // One close button per window: the collective frame's.
    fraTitular->btnFecharForm->hide();

    m_membros = new TModeloLinhas(this);
    m_membros->setColunas({{QStringLiteral("nome_razao"), QStringLiteral("Titular")},
                           {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")}});
    DbgTitular = criaGrade(PanelTitular, QStringLiteral("DbgTitular"), m_membros, 4);
    DbgTitular->setColumnWidth(0, 360);
    connect(DbgTitular->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { protegido([this] { carregaMembro(); }); });
    connect(DbgTitular, &QTableView::doubleClicked, this, [this] { fraTitular->cmd_cad_altera->click(); });

    pnlDadosTitular = new QWidget(PanelTitular);
    pnlDadosTitular->setObjectName(QStringLiteral("pnlDadosTitular"));
    txtCodTitular = new QLineEdit(pnlDadosTitular);
    txtCodTitular->setObjectName(QStringLiteral("txtCodTitular"));
    txtCodTitular->setMaxLength(10);
    txtCodTitular->setMaximumWidth(txtCodTitular->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    TfrmFormBasico::declaraEnterProprio(txtCodTitular);
    connect(txtCodTitular, &QLineEdit::returnPressed, this, [this] { codigoTitularEnter(); });
    btnBuscaTitular = new QPushButton(QStringLiteral("Valida Titular"), pnlDadosTitular);
    btnBuscaTitular->setObjectName(QStringLiteral("btnBuscaTitular"));
    btnBuscaTitular->setAutoDefault(false);
    connect(btnBuscaTitular, &QPushButton::clicked, this, &TfrmColetivo::ValidaTitular);
    btnLocalizaTitular = new QPushButton(QStringLiteral("Busca Titular"), pnlDadosTitular);
    btnLocalizaTitular->setObjectName(QStringLiteral("btnLocalizaTitular"));
    btnLocalizaTitular->setAutoDefault(false);
    connect(btnLocalizaTitular, &QPushButton::clicked, this, &TfrmColetivo::BuscaTitular);
    lblNmTitular = new QLabel(pnlDadosTitular);
    lblNmTitular->setObjectName(QStringLiteral("lblNmTitular"));
    lblNmTitular->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtDtEntrada = new TDateEditGMA(pnlDadosTitular);
    txtDtEntrada->setObjectName(QStringLiteral("txtDtEntrada"));
    txtDtSaida = new TDateEditGMA(pnlDadosTitular);
    txtDtSaida->setObjectName(QStringLiteral("txtDtSaida"));

    auto* dados = new QGridLayout(pnlDadosTitular);
    dados->setContentsMargins(0, 4, 0, 0);
    dados->addWidget(rotulo(QStringLiteral("Titular *"), txtCodTitular, pnlDadosTitular), 0, 0);
    auto* linhaTitular = new QHBoxLayout;
    linhaTitular->addWidget(txtCodTitular);
    linhaTitular->addWidget(btnBuscaTitular);
    linhaTitular->addWidget(btnLocalizaTitular);
    linhaTitular->addSpacing(8);
    linhaTitular->addWidget(lblNmTitular, 1);
    dados->addLayout(linhaTitular, 0, 1, 1, 4);
    dados->addWidget(rotulo(QStringLiteral("Data Entrada"), txtDtEntrada, pnlDadosTitular), 1, 0);
    dados->addWidget(txtDtEntrada, 1, 1);
    dados->addWidget(rotulo(QStringLiteral("Data Saída"), txtDtSaida, pnlDadosTitular), 1, 2);
    dados->addWidget(txtDtSaida, 1, 3);
    dados->setColumnStretch(4, 1);

    auto* barra = new QHBoxLayout;
    barra->addWidget(fraTitular);
    barra->addStretch();
    auto* layout = new QVBoxLayout(PanelTitular);
    layout->addLayout(barra);
    layout->addWidget(DbgTitular, 1);
    layout->addWidget(pnlDadosTitular);
}

void TfrmColetivo::instalaCallbacks()
{
    fraColetivo->onFormInsere = [this] {
        pnlCodColetivo->clear();
        txtNome->clear();
        txtPseudonimo->clear();
        txtCodCAE->clear();
        ckbInternacional->setChecked(false);
        txtNome->setFocus();
        return true;
    };
    fraColetivo->onFormAltera = [this] { return ColetivoAltera(); };
    fraColetivo->onFormDeleta = [this] { ColetivoDeleta(); };
    fraColetivo->onFormGrava = [this](QChar operacao) { return ColetivoGrava(operacao); };
    fraColetivo->onFormCancela = [this] { carregaColetivo(); };
    fraColetivo->onFormLock = [this](QChar, bool editando) {
        aplicaEstado();
        if (!editando)
            carregaColetivo();
    };

    fraTitular->onFormInsere = [this] {
        txtCodTitular->clear();
        lblNmTitular->clear();
        txtDtEntrada->limpa();
        txtDtSaida->limpa();
        txtCodTitular->setFocus();
        return true;
    };
    fraTitular->onFormAltera = [this] { return MembroAltera(); };
    fraTitular->onFormDeleta = [this] { MembroDeleta(); };
    fraTitular->onFormGrava = [this](QChar operacao) { return MembroGrava(operacao); };
    fraTitular->onFormCancela = [this] { carregaMembro(); };
    fraTitular->onFormLock = [this](QChar, bool editando) {
        aplicaEstado();
        if (!editando)
            carregaMembro();
    };
}

QSqlRecord TfrmColetivo::coletivoAtual() const
{
    return linhaDa(DbgColetivo, m_coletivos);
}

QSqlRecord TfrmColetivo::membroAtual() const
{
    return linhaDa(DbgTitular, m_membros);
}

void TfrmColetivo::aplicaEstado()
{
    const bool editaColetivo = fraColetivo->editando();
    const bool editaMembro = fraTitular->editando();
    const bool temColetivo = m_coletivos->rowCount() > 0;

    // The collective part: browsing unless a member is being edited.
    gbxFiltro->setEnabled(!editaColetivo && !editaMembro);
    DbgColetivo->setEnabled(!editaColetivo && !editaMembro);
    pnlDadosColetivo->setEnabled(editaColetivo);
    fraColetivo->setEnabled(!editaMembro);

    // The members: only with a collective to hang them on, and never while it is edited.
    PanelTitular->setEnabled(!editaColetivo);
    fraTitular->setEnabled(temColetivo && !editaColetivo);
    DbgTitular->setEnabled(!editaMembro);
    pnlDadosTitular->setEnabled(editaMembro);
}

void TfrmColetivo::Pesquisar()
{
    protegido([this] {
        m_filtro = txtFiltro->text();
        m_idIncluido = 0;
        m_pesquisado = true;
        lerColetivos(0);
    });
}

void TfrmColetivo::carregaCombos()
{
    cbSiglaPais->setDataSet(m_dm.MostraSiglas());
    cbTipoColetivo->setDataSet(m_dm.MostraTipos());
}

void TfrmColetivo::lerColetivos(int idSelecionado)
{
    carregaCombos();
    Linhas linhas;
    if (m_pesquisado)
        linhas = m_dm.MostraDados(m_filtro, m_idIncluido);
    else if (m_idIncluido != 0)
        linhas = m_dm.MostraColetivo(m_idIncluido);
    {
        const QSignalBlocker bloqueio(DbgColetivo->selectionModel());
        m_coletivos->setLinhas(linhas);
        selecionaLinha(DbgColetivo, m_coletivos, QStringLiteral("id_coletivo"), idSelecionado);
    }
    DbgColetivo->resizeColumnToContents(0);
    carregaColetivo();
    aplicaEstado();
}

void TfrmColetivo::carregaColetivo()
{
    if (fraColetivo->editando())
        return;
    const QSqlRecord linha = coletivoAtual();
    const bool tem = !linha.isEmpty();
    pnlCodColetivo->setText(linha.value(QStringLiteral("cod_coletivo")).toString());
    txtNome->setText(linha.value(QStringLiteral("nome")).toString());
    txtPseudonimo->setText(linha.value(QStringLiteral("pseudonimo")).toString());
    txtCodCAE->setText(linha.value(QStringLiteral("cod_cae")).toString());
    if (tem)
        ckbInternacional->setChecked(!Sql::isSet(linha.value(QStringLiteral("is_nacional"))));
    const int sigla =
        tem ? cbSiglaPais->findText(linha.value(QStringLiteral("sigla")).toString().trimmed(), Qt::MatchFixedString)
            : -1;
    cbSiglaPais->setCurrentIndex(sigla);
    if (sigla < 0)
        cbSiglaPais->clearEditText();
    cbTipoColetivo->setChave(tem ? linha.value(QStringLiteral("id_coletivo_tipo")) : QVariant());
    lerMembros(0);
}

void TfrmColetivo::lerMembros(int idSelecionado)
{
    const QSqlRecord coletivo = coletivoAtual();
    const Linhas linhas = coletivo.isEmpty()
                              ? Linhas()
                              : m_dm.MostraColetivoTitular(coletivo.value(QStringLiteral("id_coletivo")).toInt());
    {
        const QSignalBlocker bloqueio(DbgTitular->selectionModel());
        m_membros->setLinhas(linhas);
        selecionaLinha(DbgTitular, m_membros, QStringLiteral("id_titular_coletivo"), idSelecionado);
    }
    carregaMembro();
    aplicaEstado();
}

void TfrmColetivo::carregaMembro()
{
    if (fraTitular->editando())
        return;
    const QSqlRecord linha = membroAtual();
    txtCodTitular->setText(linha.value(QStringLiteral("id_titular")).toString());
    lblNmTitular->setText(linha.isEmpty() ? QString()
                                          : m_dm.PegaNomeTitular(linha.value(QStringLiteral("id_titular")).toInt()));
    txtDtEntrada->setData(Sql::toDate(linha.value(QStringLiteral("dt_entrada"))));
    txtDtSaida->setData(Sql::toDate(linha.value(QStringLiteral("dt_saida"))));
}

bool TfrmColetivo::ColetivoAltera()
{
    if (m_coletivos->rowCount() == 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return false;
    }
    txtNome->setFocus();
    return true;
}

void TfrmColetivo::ColetivoDeleta()
{
    const QSqlRecord linha = coletivoAtual();
    if (linha.isEmpty() || !Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa = QStringLiteral("O registro não pode ser excluído !");
    try {
        if (!m_dm.Excluir(linha.value(QStringLiteral("id_coletivo")).toInt()))
            Dialogs::error(windowTitle(), recusa);
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(recusa, erro));
    }
    lerColetivos(linha.value(QStringLiteral("id_coletivo")).toInt());
}

bool TfrmColetivo::validaColetivo()
{
    const auto falha = [](const QString& mensagem, QWidget* campo) {
        Dialogs::warning(captionAtencao(), mensagem);
        campo->setFocus();
        return false;
    };
    if (txtNome->text().trimmed().isEmpty())
        return falha(QStringLiteral("Nome obrigatório !"), txtNome);
    // A text that is no country's code would store a collective without country.
    if (cbSiglaPais->currentText().trimmed().isEmpty() ||
        cbSiglaPais->findText(cbSiglaPais->currentText().trimmed(), Qt::MatchFixedString) < 0)
        return falha(QStringLiteral("Informe a sigla do país!"), cbSiglaPais);
    const QString cae = txtCodCAE->text().trimmed();
    if (!cae.isEmpty() && !ValidaCAE(cae))
        return falha(QStringLiteral("CAE inválido !"), txtCodCAE);
    return true;
}

bool TfrmColetivo::ColetivoGrava(QChar operacao)
{
    if (!validaColetivo())
        return false;
    Coletivo c;
    c.idColetivo = operacao == u'I' ? 0 : coletivoAtual().value(QStringLiteral("id_coletivo")).toInt();
    c.nome = txtNome->text();
    c.pseudonimo = txtPseudonimo->text();
    c.codCae = txtCodCAE->text();
    c.internacional = ckbInternacional->isChecked();
    const int sigla = cbSiglaPais->findText(cbSiglaPais->currentText().trimmed(), Qt::MatchFixedString);
    if (sigla >= 0)
        c.sigla = cbSiglaPais->itemText(sigla);
    // A kind typed that matches none keeps the one stored.
    const int tipo = cbTipoColetivo->findText(cbTipoColetivo->currentText().trimmed(), Qt::MatchFixedString);
    if (tipo >= 0)
        c.idColetivoTipo = cbTipoColetivo->itemData(tipo).toInt();
    try {
        if (operacao == u'I')
            c.idColetivo = m_dm.Incluir(c);
        else
            m_dm.Alterar(c);
    } catch (const DatabaseError& erro) {
        Dialogs::information(TAplicacao::titulo(), erro.text());
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    // The list shows the collective saved even when its name does not match the last search.
    m_idIncluido = c.idColetivo;
    lerColetivos(c.idColetivo);
    return true;
}

bool TfrmColetivo::MembroAltera()
{
    if (m_membros->rowCount() == 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return false;
    }
    txtCodTitular->setFocus();
    return true;
}

void TfrmColetivo::MembroDeleta()
{
    const QSqlRecord linha = membroAtual();
    if (linha.isEmpty() || !Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    try {
        m_dm.ExcluirColetivoTitular(linha.value(QStringLiteral("id_titular_coletivo")).toInt());
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(QStringLiteral("O registro não pode ser excluído !"), erro));
    }
    lerMembros(linha.value(QStringLiteral("id_titular_coletivo")).toInt());
}

int TfrmColetivo::validaMembro()
{
    const auto falha = [this](const QString& mensagem) {
        Dialogs::warning(captionAtencao(), mensagem);
        txtCodTitular->setFocus();
        return 0;
    };
    const QString codigo = txtCodTitular->text().trimmed();
    if (codigo.isEmpty())
        return falha(QStringLiteral("Selecione um titular !"));
    bool numero = false;
    const int idTitular = codigo.toInt(&numero);
    if (!numero)
        return falha(QStringLiteral("Digite apenas números!"));
    if (m_dm.MostraTitular(idTitular).isEmpty())
        return falha(QStringLiteral("Código do titular inválido!"));
    for (TDateEditGMA* campo : {txtDtEntrada, txtDtSaida}) {
        if (!campo->verifica()) {
            campo->setFocus();
            return 0;
        }
    }
    return idTitular;
}

bool TfrmColetivo::MembroGrava(QChar operacao)
{
    const int idTitular = validaMembro();
    if (idTitular == 0)
        return false;
    MembroColetivo m;
    m.idTitularColetivo = operacao == u'I' ? 0 : membroAtual().value(QStringLiteral("id_titular_coletivo")).toInt();
    m.idColetivo = coletivoAtual().value(QStringLiteral("id_coletivo")).toInt();
    m.idTitular = idTitular;
    m.dtEntrada = txtDtEntrada->data();
    m.dtSaida = txtDtSaida->data();
    try {
        if (operacao == u'I')
            m.idTitularColetivo = m_dm.IncluirTitular(m);
        else
            m_dm.AlterarTitular(m);
    } catch (const DatabaseError& erro) {
        Dialogs::information(TAplicacao::titulo(), erro.text());
        Dialogs::warning(windowTitle(), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
        return false;
    }
    lerMembros(m.idTitularColetivo);
    return true;
}

void TfrmColetivo::ValidaTitular()
{
    protegido([this] {
        const QString codigo = txtCodTitular->text().trimmed();
        if (codigo.isEmpty()) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código do titular!"));
            txtCodTitular->setFocus();
            return;
        }
        // What the picker leaves when closed without a choice.
        if (codigo == u"0")
            return;
        bool numero = false;
        const int idTitular = codigo.toInt(&numero);
        if (!numero) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
            txtCodTitular->setFocus();
            return;
        }
        const Linhas titular = m_dm.MostraTitular(idTitular);
        if (titular.isEmpty()) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
            txtCodTitular->clear();
            lblNmTitular->clear();
            txtCodTitular->setFocus();
            return;
        }
        lblNmTitular->setText(titular.at(0).value(QStringLiteral("nome_razao")).toString());
    });
}

void TfrmColetivo::BuscaTitular()
{
    protegido([this] {
        const int codigo = escolheTitular ? escolheTitular(this) : 0;
        txtCodTitular->setText(QString::number(codigo));
        ValidaTitular();
    });
}

void TfrmColetivo::codigoTitularEnter()
{
    const QString codigo = txtCodTitular->text().trimmed();
    if (!codigo.isEmpty() && codigo != u"0")
        ValidaTitular();
    else
        BuscaTitular();
}
