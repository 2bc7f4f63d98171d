/*
 * Implements the collectives window as two list-and-edit panels, each a ControladorListaEdicao
 * driven by a hooks object. GanchosColetivo reads, validates and saves collectives, and
 * GanchosMembro does the same for the members of the collective that is current in the first list.
 * The collective list depends on m_pesquisado, m_filtro and m_idIncluido, which are set by
 * Pesquisar and by a save. ligaDetalhe links the two controllers. While a panel edits, its
 * travaControles disables the filter, and for a collective edit also the members panel. Holder
 * codes are checked against the database or picked through escolheTitular.
 */
#include "registry/FrmColetivo.h"

#include "core/ControladorListaEdicao.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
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

using Formulario::campoAoLado;
using Formulario::nomeado;

// The collectives: the list of the last search, with a collective saved since kept in view.
class TfrmColetivo::GanchosColetivo final : public GanchosListaEdicao
{
public:
    explicit GanchosColetivo(TfrmColetivo& janela) : w(janela) {}

    // Chooses the rows by state: after a search, the filtered list plus the collective saved last;
    // before any search, only the collective saved, if there is one; otherwise none. The combos
    // are reloaded first so that carregaCampos can find the country and kind of each row.
    Linhas lerLinhas() override
    {
        w.carregaCombos();
        if (w.m_pesquisado)
            return w.m_dm.MostraDados(w.m_filtro, w.m_idIncluido);
        if (w.m_idIncluido != 0)
            return w.m_dm.MostraColetivo(w.m_idIncluido);
        return {};
    }

    // Each row goes through TDmColetivo::registro into a Coletivo before the fields are filled.
    void carregaCampos(const QSqlRecord& linha) override { w.mostraColetivo(TDmColetivo::registro(linha)); }

    void limpaCampos() override
    {
        w.pnlCodColetivo->clear();
        w.txtNome->clear();
        w.txtPseudonimo->clear();
        w.txtCodCAE->clear();
        w.ckbInternacional->setChecked(false);
    }

    QWidget* primeiroCampo() const override { return w.txtNome; }

    // The operation is ignored, so insert and alter share the same checks. Each failure warns,
    // moves focus to the field and stops at the first problem.
    bool valida(Operacao) override
    {
        const auto falha = [](const QString& mensagem, QWidget* campo) {
            Dialogs::warning(captionAtencao(), mensagem);
            campo->setFocus();
            return false;
        };
        if (w.txtNome->text().trimmed().isEmpty())
            return falha(QStringLiteral("Nome obrigatório !"), w.txtNome);
        // A text that is no country's code would store a collective without country.
        if (w.cbSiglaPais->currentText().trimmed().isEmpty() ||
            w.cbSiglaPais->findText(w.cbSiglaPais->currentText().trimmed(), Qt::MatchFixedString) < 0)
            return falha(QStringLiteral("Informe a sigla do país!"), w.cbSiglaPais);
        // The CAE is optional; only a filled-in code goes through ValidaCAE.
        const QString cae = w.txtCodCAE->text().trimmed();
        if (!cae.isEmpty() && !ValidaCAE(cae))
            return falha(QStringLiteral("CAE inválido !"), w.txtCodCAE);
        return true;
    }

    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override
    {
        Coletivo c = w.digitadoColetivo();
        // On insert the key argument is ignored and the id comes back from Incluir; on alter the
        // key says which row to update.
        c.idColetivo = operacao == Operacao::Inclusao ? 0 : chave.toInt();
        if (operacao == Operacao::Inclusao)
            c.idColetivo = w.m_dm.Incluir(c);
        else
            w.m_dm.Alterar(c);
        // The list shows the collective saved even when its name does not match the last search.
        w.m_idIncluido = c.idColetivo;
        return c.idColetivo;
    }

    bool excluiRegistro(const QVariant& chave) override { return w.m_dm.Excluir(chave.toInt()); }

    void travaControles(Operacao, bool editando) override
    {
        // While a collective is edited, searching and member edits are disabled, so the current
        // collective cannot change under the edit.
        w.gbxFiltro->setEnabled(!editando);
        w.PanelTitular->setEnabled(!editando);
    }

private:
    TfrmColetivo& w;
};

// The members of the current collective.
class TfrmColetivo::GanchosMembro final : public GanchosListaEdicao
{
public:
    explicit GanchosMembro(TfrmColetivo& janela) : w(janela) {}

    Linhas lerLinhas() override
    {
        // An invalid key means there is no current collective, and the members list is then empty.
        const QVariant coletivo = w.m_coletivos->chaveAtual();
        return coletivo.isValid() ? w.m_dm.MostraColetivoTitular(coletivo.toInt()) : Linhas();
    }

    void carregaCampos(const QSqlRecord& linha) override { w.mostraMembro(TDmColetivo::registroMembro(linha)); }

    void limpaCampos() override
    {
        w.txtCodTitular->clear();
        w.lblNmTitular->clear();
        w.txtDtEntrada->limpa();
        w.txtDtSaida->limpa();
    }

    QWidget* primeiroCampo() const override { return w.txtCodTitular; }

    // validaMembro returns the holder id, or 0 on failure, so any non-zero id passes.
    bool valida(Operacao) override { return w.validaMembro() != 0; }

    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override
    {
        // The member belongs to whichever collective is current in the first list, read by
        // digitadoMembro from the controller's key.
        MembroColetivo m = w.digitadoMembro();
        m.idTitularColetivo = operacao == Operacao::Inclusao ? 0 : chave.toInt();
        if (operacao == Operacao::Inclusao)
            m.idTitularColetivo = w.m_dm.IncluirTitular(m);
        else
            w.m_dm.AlterarTitular(m);
        return m.idTitularColetivo;
    }

    bool excluiRegistro(const QVariant& chave) override
    {
        w.m_dm.ExcluirColetivoTitular(chave.toInt());
        return true;
    }

    // Member edits only lock the filter, since a search would reload the collectives and change
    // the current one.
    void travaControles(Operacao, bool editando) override { w.gbxFiltro->setEnabled(!editando); }

private:
    TfrmColetivo& w;
};

TfrmColetivo::TfrmColetivo(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_ganchosColetivo(std::make_unique<GanchosColetivo>(*this)),
      m_ganchosMembro(std::make_unique<GanchosMembro>(*this))
{
    // The picker is built, searched and read within the call, and its Codigo is the chosen holder.
    // BuscaTitular treats an unset function as code 0.
    escolheTitular = [](QWidget* dono) {
        TfrmListaTitulares picker(dono);
        picker.pesquisa(TdmListaTitulares::Conexo);
        return picker.Codigo();
    };
    setupUi();
    // The user starts by searching: the list stays empty until then.
    m_coletivos->MostraDados();
}

TfrmColetivo::~TfrmColetivo() = default;

void TfrmColetivo::setupUi()
{
    setObjectName(QStringLiteral("frmColetivo"));
    setWindowTitle(QStringLiteral("Coletivos"));
    setRedimensionavel(true);
    // Both panels must exist before ligaDetalhe links the member list to the collective list.
    montaColetivo();
    montaTitular();
    m_coletivos->ligaDetalhe(m_membros);
    auto* layout = new QVBoxLayout(corpo());
    // The collectives get three parts of the height and the members two.
    layout->addWidget(pnlColetivo, 3);
    layout->addWidget(PanelTitular, 2);
    txtFiltro->setFocus();
}

void TfrmColetivo::montaColetivo()
{
    pnlColetivo = new QGroupBox(QStringLiteral("Coletivos"), corpo());
    pnlColetivo->setObjectName(QStringLiteral("pnlColetivo"));
    // The controller builds the frame, grid and data panel under pnlColetivo with the given object
    // names; the pointers below only keep references to them.
    m_coletivos = new ControladorListaEdicao(
        *m_ganchosColetivo, QStringLiteral("id_coletivo"), pnlColetivo,
        {QStringLiteral("fraColetivo"), QStringLiteral("DbgColetivo"), QStringLiteral("pnlDadosColetivo")});
    fraColetivo = m_coletivos->frame();
    DbgColetivo = m_coletivos->grade();
    pnlDadosColetivo = m_coletivos->painel();

    gbxFiltro = nomeado(new QGroupBox(QStringLiteral("Filtro"), pnlColetivo), "gbxFiltro");
    txtFiltro = nomeado(new TEditMaiusculo(60, gbxFiltro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    // Pesquisar wraps itself in protegido, so it is connected directly.
    connect(txtFiltro, &QLineEdit::returnPressed, this, &TfrmColetivo::Pesquisar);
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), gbxFiltro), "btnPesquisar");
    btnPesquisar->setAutoDefault(false);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmColetivo::Pesquisar);
    auto* layoutFiltro = new QHBoxLayout(gbxFiltro);
    layoutFiltro->addWidget(Formulario::rotulo(QStringLiteral("Nome do Coletivo"), txtFiltro));
    layoutFiltro->addWidget(txtFiltro, 1);
    layoutFiltro->addWidget(btnPesquisar);
    // Between the frame and the grid.
    m_coletivos->layout()->insertWidget(1, gbxFiltro);

    // Only the code and name are listed; the other fields appear in the data panel.
    m_coletivos->modelo()->setColunas({{QStringLiteral("cod_coletivo"), QStringLiteral("Código"), {}, Qt::AlignCenter},
                                       {QStringLiteral("nome"), QStringLiteral("Nome")}});
    DbgColetivo->setMinimumHeight(alturaParaLinhas(DbgColetivo, 6));
    DbgColetivo->setColumnWidth(0, 80);
    DbgColetivo->setMinimumWidth(DbgColetivo->fontMetrics().averageCharWidth() * 100);

    QWidget* p = pnlDadosColetivo;
    // Wide enough for ten digits.
    pnlCodColetivo = Formulario::painelValor(
        p, "pnlCodColetivo", pnlDadosColetivo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    txtNome = nomeado(new TEditMaiusculo(60, p), "txtNome");
    txtPseudonimo = nomeado(new TEditMaiusculo(60, p), "txtPseudonimo");
    txtCodCAE = nomeado(new TEditMaiusculo(11, p), "txtCodCAE");
    txtCodCAE->setMaximumWidth(txtCodCAE->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 24);
    ckbInternacional = nomeado(new QCheckBox(QStringLiteral("Internacional"), p), "ckbInternacional");
    cbSiglaPais = nomeado(new TDblComboBoxText(p), "cbSiglaPais");
    // Key and text are both the sigla, so the text shown is the stored code, and digitadoColetivo
    // can read it back with itemText.
    cbSiglaPais->setCampoChave(QStringLiteral("sigla"));
    cbSiglaPais->setCampoDesc(QStringLiteral("sigla"));
    cbSiglaPais->setMaximumWidth(cbSiglaPais->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 48);
    cbTipoColetivo = nomeado(new TDblComboBoxText(p), "cbTipoColetivo");
    // The key is the kind's id and the text is its description; digitadoColetivo reads the id back
    // from the item data.
    cbTipoColetivo->setCampoChave(QStringLiteral("id_coletivo_tipo"));
    cbTipoColetivo->setCampoDesc(QStringLiteral("descricao"));
    cbTipoColetivo->setMinimumWidth(cbTipoColetivo->fontMetrics().horizontalAdvance(QStringLiteral("ORQUESTRA")) + 48);

    auto* dados = new QGridLayout(p);
    dados->setContentsMargins(0, 4, 0, 0);
    campoAoLado(dados, 0, 0, QStringLiteral("Código"), pnlCodColetivo);
    campoAoLado(dados, 0, 2, QStringLiteral("Nome *"), txtNome, 3);
    campoAoLado(dados, 1, 0, QStringLiteral("Cod. CAE"), txtCodCAE);
    campoAoLado(dados, 1, 2, QStringLiteral("Pseudonimo"), txtPseudonimo, 3);
    campoAoLado(dados, 2, 0, QStringLiteral("Sigla"), cbSiglaPais);
    campoAoLado(dados, 2, 2, QStringLiteral("Tipo"), cbTipoColetivo);
    dados->addWidget(ckbInternacional, 2, 4);
    dados->setColumnStretch(3, 1);
    dados->setColumnStretch(5, 1);
}

void TfrmColetivo::montaTitular()
{
    PanelTitular = new QGroupBox(QStringLiteral("Integrantes"), corpo());
    PanelTitular->setObjectName(QStringLiteral("PanelTitular"));
    m_membros = new ControladorListaEdicao(
        *m_ganchosMembro, QStringLiteral("id_titular_coletivo"), PanelTitular,
        {QStringLiteral("fraTitular"), QStringLiteral("DbgTitular"), QStringLiteral("pnlDadosTitular")});
    fraTitular = m_membros->frame();
    DbgTitular = m_membros->grade();
    pnlDadosTitular = m_membros->painel();

    // The members' buttons have no keys of their own, so the collective's keys are never ambiguous.
    for (QAction* acao : {fraTitular->actIncluir, fraTitular->actExclui, fraTitular->actAlterar, fraTitular->actSalvar,
                          fraTitular->actCancelar, fraTitular->actFecharForm})
        acao->setShortcut({});
    for (QToolButton* botao : {fraTitular->cmd_cad_novo, fraTitular->cmd_cad_exclui, fraTitular->cmd_cad_altera,
                               fraTitular->cmd_cad_grava, fraTitular->cmd_cad_cancela})
        botao->setToolTip(botao->statusTip());
    // One close button per window: the collective frame's.
    fraTitular->btnFecharForm->hide();

    m_membros->modelo()->setColunas({{QStringLiteral("nome_razao"), QStringLiteral("Titular")},
                                     {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")}});
    DbgTitular->setMinimumHeight(alturaParaLinhas(DbgTitular, 4));
    DbgTitular->setColumnWidth(0, 360);

    QWidget* p = pnlDadosTitular;
    txtCodTitular = nomeado(new QLineEdit(p), "txtCodTitular");
    txtCodTitular->setMaxLength(10);
    txtCodTitular->setMaximumWidth(txtCodTitular->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    TfrmFormBasico::declaraEnterProprio(txtCodTitular);
    // Enter validates a typed code, or opens the picker when the field is empty or 0.
    connect(txtCodTitular, &QLineEdit::returnPressed, this, [this] { codigoTitularEnter(); });
    btnBuscaTitular = nomeado(new QPushButton(QStringLiteral("Valida Titular"), p), "btnBuscaTitular");
    btnBuscaTitular->setAutoDefault(false);
    connect(btnBuscaTitular, &QPushButton::clicked, this, &TfrmColetivo::ValidaTitular);
    btnLocalizaTitular = nomeado(new QPushButton(QStringLiteral("Busca Titular"), p), "btnLocalizaTitular");
    btnLocalizaTitular->setAutoDefault(false);
    connect(btnLocalizaTitular, &QPushButton::clicked, this, &TfrmColetivo::BuscaTitular);
    lblNmTitular = nomeado(new QLabel(p), "lblNmTitular");
    lblNmTitular->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtDtEntrada = nomeado(new TDateEditGMA(p), "txtDtEntrada");
    txtDtSaida = nomeado(new TDateEditGMA(p), "txtDtSaida");

    auto* dados = new QGridLayout(p);
    dados->setContentsMargins(0, 4, 0, 0);
    dados->addWidget(Formulario::rotulo(QStringLiteral("Titular *"), txtCodTitular), 0, 0);
    auto* linhaTitular = new QHBoxLayout;
    linhaTitular->addWidget(txtCodTitular);
    linhaTitular->addWidget(btnBuscaTitular);
    linhaTitular->addWidget(btnLocalizaTitular);
    linhaTitular->addSpacing(8);
    linhaTitular->addWidget(lblNmTitular, 1);
    dados->addLayout(linhaTitular, 0, 1, 1, 4);
    campoAoLado(dados, 1, 0, QStringLiteral("Data Entrada"), txtDtEntrada);
    campoAoLado(dados, 1, 2, QStringLiteral("Data Saída"), txtDtSaida);
    dados->setColumnStretch(4, 1);
}

void TfrmColetivo::mostraColetivo(const Coletivo& c)
{
    // An empty list shows no collective; the check box keeps its state.
    const bool tem = c.idColetivo != 0;
    // Shows codColetivo, not the key idColetivo.
    pnlCodColetivo->setText(tem ? QString::number(c.codColetivo) : QString());
    txtNome->carrega(c.nome);
    txtPseudonimo->carrega(c.pseudonimo);
    txtCodCAE->carrega(c.codCae);
    if (tem)
        ckbInternacional->setChecked(c.internacional);
    // The stored sigla is trimmed and matched case-insensitively. If no item matches, the combo is
    // left blank with no edit text, and valida will ask for a country before the next save.
    const int sigla = tem && c.sigla ? cbSiglaPais->findText(c.sigla->trimmed(), Qt::MatchFixedString) : -1;
    cbSiglaPais->setCurrentIndex(sigla);
    if (sigla < 0)
        cbSiglaPais->clearEditText();
    // An empty QVariant is passed when there is no collective or no kind.
    cbTipoColetivo->setChave(tem && c.idColetivoTipo ? QVariant(*c.idColetivoTipo) : QVariant());
}

Coletivo TfrmColetivo::digitadoColetivo() const
{
    Coletivo c;
    c.nome = txtNome->text();
    c.pseudonimo = txtPseudonimo->text();
    c.codCae = txtCodCAE->text();
    c.internacional = ckbInternacional->isChecked();
    // A sigla not in the list leaves c.sigla unset; valida has already refused that case before a
    // save.
    const int sigla = cbSiglaPais->findText(cbSiglaPais->currentText().trimmed(), Qt::MatchFixedString);
    if (sigla >= 0)
        c.sigla = cbSiglaPais->itemText(sigla);
    // A kind typed that matches none keeps the one stored.
    const int tipo = cbTipoColetivo->findText(cbTipoColetivo->currentText().trimmed(), Qt::MatchFixedString);
    if (tipo >= 0)
        c.idColetivoTipo = cbTipoColetivo->itemData(tipo).toInt();
    return c;
}

void TfrmColetivo::mostraMembro(const MembroColetivo& m)
{
    // A member row with holder 0, as for an empty list, blanks the code and the name.
    const bool tem = m.idTitular != 0;
    txtCodTitular->setText(tem ? QString::number(m.idTitular) : QString());
    // The name is fetched with one query for each member shown.
    lblNmTitular->setText(tem ? m_dm.PegaNomeTitular(m.idTitular) : QString());
    txtDtEntrada->setData(m.dtEntrada);
    txtDtSaida->setData(m.dtSaida);
}

MembroColetivo TfrmColetivo::digitadoMembro() const
{
    MembroColetivo m;
    m.idColetivo = m_coletivos->chaveAtual().toInt();
    // Non-numeric text gives 0 here; validaMembro has already refused it before a save.
    m.idTitular = txtCodTitular->text().trimmed().toInt();
    m.dtEntrada = txtDtEntrada->data();
    m.dtSaida = txtDtSaida->data();
    return m;
}

void TfrmColetivo::Pesquisar()
{
    protegido([this] {
        // Storing the filter lets later reloads, such as the one after a save, repeat the same
        // search. Clearing m_idIncluido stops keeping a collective saved earlier in view.
        m_filtro = txtFiltro->text();
        m_idIncluido = 0;
        m_pesquisado = true;
        m_coletivos->MostraDados(QVariant());
    });
}

void TfrmColetivo::carregaCombos()
{
    // Reloaded on every read of the list, so countries and kinds added elsewhere appear without
    // reopening the window.
    cbSiglaPais->setDataSet(m_dm.MostraSiglas());
    cbTipoColetivo->setDataSet(m_dm.MostraTipos());
}

int TfrmColetivo::validaMembro()
{
    // Each failure warns, focuses the code field and returns 0, the value GanchosMembro reads as
    // invalid.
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
    // Confirms that the code names an existing holder before the dates are checked.
    if (m_dm.MostraTitular(idTitular).isEmpty())
        return falha(QStringLiteral("Código do titular inválido!"));
    // The first date field that fails its own check gets the focus, and the member is refused.
    for (TDateEditGMA* campo : {txtDtEntrada, txtDtSaida}) {
        if (!campo->verifica()) {
            campo->setFocus();
            return 0;
        }
    }
    return idTitular;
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
        // No name means the holder was not found; the code and the name shown are both cleared.
        const std::optional<QString> nome = m_dm.NomeMembroPossivel(idTitular);
        if (!nome) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
            txtCodTitular->clear();
            lblNmTitular->clear();
            txtCodTitular->setFocus();
            return;
        }
        lblNmTitular->setText(*nome);
    });
}

void TfrmColetivo::BuscaTitular()
{
    protegido([this] {
        // With no picker set the code is 0, and ValidaTitular then returns without a warning; a
        // picker closed without a choice does the same.
        const int codigo = escolheTitular ? escolheTitular(this) : 0;
        txtCodTitular->setText(QString::number(codigo));
        // The chosen code is validated at once, which fills the name label.
        ValidaTitular();
    });
}

void TfrmColetivo::codigoTitularEnter()
{
    const QString codigo = txtCodTitular->text().trimmed();
    // Example: "123" is validated directly, while "" or "0" opens the picker instead.
    if (!codigo.isEmpty() && codigo != u"0")
        ValidaTitular();
    else
        BuscaTitular();
}
