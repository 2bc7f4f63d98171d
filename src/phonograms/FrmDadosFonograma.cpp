/*
 * A window that shows one phonogram, creates, alters or deletes it, and opens its holder,
 * collective and IAG sub-windows. The constructor builds the inputs through setupUi and the cria*
 * methods and fills the lists, and aoMostrar then either shows the record read by m_dm.Le or
 * starts a new one. ControleBT sets which actions and inputs are usable from the estadosBarra
 * table, while the rule methods keep dependent inputs consistent as choices change. Saving gathers
 * the inputs with entrada() and hands them to m_edicao, answering its questions in a loop.
 * iId_Fonograma, m_registro and m_operacao are the state every step reads and changes.
 */
#include "phonograms/FrmDadosFonograma.h"

#include "core/Clock.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/DmCnxMain.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "phonograms/AvisoFonograma.h"
#include "phonograms/Categorias.h"
#include "phonograms/DmFonogramaColetivo.h"
#include "phonograms/FrmFonogramaColetivo.h"
#include "phonograms/FrmFonogramaIAG.h"
#include "phonograms/FrmFonogramaTitular.h"
#include "phonograms/Isrc.h"
#include "works/CodigoPoutPorrit.h"
#include "works/FrmListaObras.h"
#include "works/FrmListaPoutPourrit.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

using Formulario::campo;
using Formulario::nomeado;

namespace {

// In Qt's mask syntax '>' upper-cases all that follows, A takes a letter, N a letter or digit, 9 a
// digit, the hyphens are literal, and ';_' shows unfilled places as underscores.
const QString mascaraIsrc = QStringLiteral(">AA-NNN-99-99999;_");

// Builds a named list box whose key comes from the `chave` column and whose shown text comes from
// the `desc` column, with a minimum width of 150.
TDblComboBoxText* combo(QWidget* pai, const char* nome, const QString& chave, const QString& desc)
{
    auto* c = nomeado(new TDblComboBoxText(pai), nome);
    c->setCampoChave(chave);
    c->setCampoDesc(desc);
    c->setMinimumWidth(150);
    return c;
}

// Holds what is typed to the digits its column takes. A stored value that
// does not fit is shown whole and may still be shortened, key by key, but
// nothing is typed into it that the column would not take.
class ValidadorDigitos final : public QValidator
{
public:
    // The pattern is anchored, so the whole text must be 0 to `digitos` digits: with 2, "12" fits
    // and "123" or "1a" do not. The validator is parented to the box it checks.
    ValidadorDigitos(int digitos, QLineEdit* edit)
        : QValidator(edit), m_padrao(QRegularExpression::anchoredPattern(QStringLiteral("\\d{0,%1}").arg(digitos)))
    {
        // The box's text before each change, loaded values included.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& texto) { m_anterior = texto; });
    }

    // Never answers Intermediate, so a change is kept only when it fits or only removes
    // characters. A stored "12345" in a two-digit box may become "1245", but typing "9" into it is
    // refused.
    State validate(QString& texto, int&) const override
    {
        if (m_padrao.match(texto).hasMatch() || apagou(m_anterior, texto))
            return Acceptable;
        return Invalid;
    }

    // Shows a stored value as it is, whether or not it fits.
    static void carrega(QLineEdit* edit, const QString& texto)
    {
        // The text goes in with no validator attached and the same validator is then put back.
        // textChanged still fires, so m_anterior holds the loaded value and later deletions from
        // it pass validate.
        const QValidator* validador = edit->validator();
        edit->setValidator(nullptr);
        edit->setText(texto);
        edit->setValidator(validador);
    }

private:
    // `depois` is `antes` with characters taken out and none put in.
    static bool apagou(const QString& antes, const QString& depois)
    {
        // Checks that `depois` is a subsequence of `antes` by walking `antes` and advancing
        // through `depois` on each match. For "12345" to "1245", i reaches 4, which equals the
        // size, so the result is true. For "12345" to "1295", i stops at 2, so the result is
        // false.
        if (depois.size() >= antes.size())
            return false;
        qsizetype i = 0;
        for (const QChar c : antes)
            if (i < depois.size() && depois.at(i) == c)
                ++i;
        return i == depois.size();
    }

    // Anchored "\d{0,N}" built from the digit count given to the constructor.
    QRegularExpression m_padrao;
    // Updated on every textChanged, so each edit is compared with the last text the box held.
    QString m_anterior;
};

// Signals are blocked, so clearing does not run the change handlers wired to the box, such as
// cbxClassificacaoChange or cbxArranjosChange. Index -1 selects nothing, and an editable box also
// has its typed text emptied.
void limpaCombo(QComboBox* c)
{
    const QSignalBlocker bloqueio(c);
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

} // namespace

// Each sub-window opener copies the opening data into the window's public fields and runs it
// modally. The two pickers return their Codigo() after pesquisa(), and localizaCodigo treats 0 as
// no choice. The label is cleared after setupUi because criaCodigos gives it a default text.
TfrmDadosFonograma::TfrmDadosFonograma(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), fCodKemoMusico(abertura.codKemoMusico)
{
    abreTitulares = [](QWidget* dono, const AberturaTitulares& a) {
        TfrmFonogramaTitular janela(dono);
        janela.iId_Fonograma = a.idFonograma;
        janela.bGravPropria = a.gravPropria;
        janela.CodISRC = a.codIsrc;
        janela.IsFonogramaEstrangeiro = a.estrangeiro;
        janela.IsPublicacaoSimultanea = a.publicacaoSimultanea;
        janela.bGeraISRC = a.geraIsrc;
        janela.fCodKemoMusico = a.codKemoMusico;
        janela.operacao = a.operacao;
        janela.exec();
    };
    abreColetivo = [](QWidget* dono, int id, Operacao oper) {
        TfrmFonogramaColetivo janela(dono);
        janela.id_fonograma = id;
        janela.operacao = oper;
        janela.exec();
    };
    abreDadosIAG = [](QWidget* dono, int id, Operacao oper) { TfrmFonogramaIAG::abreModal(dono, id, oper); };
    escolheObra = [](QWidget* dono) {
        TfrmListaObras picker(dono);
        picker.pesquisa();
        return picker.Codigo();
    };
    escolhePoutPorrit = [](QWidget* dono) {
        TfrmListaPoutPourrit picker(dono);
        picker.pesquisa();
        return picker.Codigo();
    };
    setupUi();
    lblNacionalidade->clear();
    CarregaCombos();
}

TfrmDadosFonograma::~TfrmDadosFonograma()
{
    // Gone while editing (the program quitting): nothing half-edited stays.
    descartaEdicao();
}

// Shows only the action's text, and also adds the action to the window's own actions.
QToolButton* TfrmDadosFonograma::botao(QAction* acao, const QString& nome, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setDefaultAction(acao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addAction(acao);
    return b;
}

// Codes and recording sit side by side, with data below them and the observation and collective
// row at the bottom. The trailing stretch keeps everything at the top.
void TfrmDadosFonograma::setupUi()
{
    setObjectName(QStringLiteral("frmDadosFonograma"));
    setWindowTitle(QStringLiteral("Dados do Fonograma"));
    QWidget* c = corpo();
    QLayout* barra = criaBarra(c);
    criaCodigos(c);
    criaGravacao(c);
    criaDadosFono(c);
    QLayout* base = criaBase(c);

    auto* topo = new QHBoxLayout;
    topo->addWidget(gbCodigos, 1);
    topo->addWidget(gbGravacao);
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addLayout(topo);
    layout->addWidget(gbDadosFono);
    layout->addLayout(base);
    layout->addStretch();
}

// The six actions and the sub-window buttons.
QLayout* TfrmDadosFonograma::criaBarra(QWidget* c)
{
    // Each action gets an object name and a tooltip; its text is the caption its button shows.
    const auto cria = [this](const char* nome, const QString& texto, const QString& dica) {
        auto* a = nomeado(new QAction(texto, this), nome);
        a->setToolTip(dica);
        return a;
    };
    actIncluir = cria("actIncluir", QStringLiteral("Novo"), QStringLiteral("Novo Registro"));
    actExcluir = cria("actExcluir", QStringLiteral("Excluir"), QStringLiteral("Excluir Registro"));
    actAlterar = cria("actAlterar", QStringLiteral("Alterar"), QStringLiteral("Alterar Registro"));
    actSalvar = cria("actSalvar", QStringLiteral("Gravar"), QStringLiteral("Gravar"));
    actCancelar = cria("actCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    actFechar = cria("actFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar Janela"));
    // Every action's trigger reaches its handler through conectaProtegido.
    conectaProtegido(actIncluir, &QAction::triggered, this, &TfrmDadosFonograma::actIncluirExecute);
    conectaProtegido(actExcluir, &QAction::triggered, this, &TfrmDadosFonograma::actExcluirExecute);
    conectaProtegido(actAlterar, &QAction::triggered, this, &TfrmDadosFonograma::actAlterarExecute);
    conectaProtegido(actSalvar, &QAction::triggered, this, &TfrmDadosFonograma::actSalvarExecute);
    conectaProtegido(actCancelar, &QAction::triggered, this, &TfrmDadosFonograma::actCancelarExecute);
    conectaProtegido(actFechar, &QAction::triggered, this, &TfrmDadosFonograma::actFecharExecute);
    auto* barra = new QHBoxLayout;
    // The button order follows the list: Novo, Excluir, Alterar, Gravar, Cancelar, Fechar.
    for (auto [acao, nome] : {std::pair{actIncluir, "btnIncluir"},
                              {actExcluir, "btnExcluir"},
                              {actAlterar, "btnAlterar"},
                              {actSalvar, "btnSalvar"},
                              {actCancelar, "btnCancelar"},
                              {actFechar, "btnFechar"}})
        barra->addWidget(botao(acao, QString::fromLatin1(nome), c));
    // Separates the six actions from the sub-window buttons.
    barra->addSpacing(12);
    btnTitularesConexo = nomeado(new QPushButton(QStringLiteral(" Titulares Conexos"), c), "btnTitularesConexo");
    btnTitularesConexo->setToolTip(QStringLiteral("Titulares do Fonograma"));
    btnColetivo = nomeado(new QPushButton(QStringLiteral("Coletivo"), c), "btnColetivo");
    btnColetivo->setToolTip(QStringLiteral("Pesquisa de coletivos para adicionar ao fonograma"));
    btnDadosIAG = nomeado(new QPushButton(QStringLiteral("Dados da IAG"), c), "btnDadosIAG");
    btnDadosIAG->setToolTip(QStringLiteral("Dados sobre utilização de IAG"));
    // Starts off; cbxUsaIAGChange turns it on.
    btnDadosIAG->setEnabled(false);
    for (QPushButton* b : {btnTitularesConexo, btnColetivo, btnDadosIAG}) {
        // Not auto-default, so none of these buttons becomes the default that Enter would press.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    conectaProtegido(btnTitularesConexo, &QPushButton::clicked, this, &TfrmDadosFonograma::btnTitularesConexoClick);
    conectaProtegido(btnColetivo, &QPushButton::clicked, this, &TfrmDadosFonograma::btnColetivoClick);
    conectaProtegido(btnDadosIAG, &QPushButton::clicked, this, &TfrmDadosFonograma::btnDadosIAGClick);

    return barra;
}

void TfrmDadosFonograma::criaCodigos(QWidget* c)
{
    gbCodigos = nomeado(new QGroupBox(QStringLiteral("Códigos"), c), "gbCodigos");
    // Messages and lookups used by confereCodigo and localizaCodigo for the work's code.
    m_obra.vazio = QStringLiteral("Digite o código da obra!");
    m_obra.ausente = QStringLiteral("Obra não encontrada!");
    m_obra.nomeDe = [this](int id) { return m_dm.TituloObra(id); };
    // A pointer to the member, so localizaCodigo calls whatever chooser that member holds at the
    // time of the click.
    m_obra.escolhe = &TfrmDadosFonograma::escolheObra;
    criaOrigem(m_obra, "Obra", QStringLiteral("Obra"));
    m_poutPorrit.vazio = QStringLiteral("Digite o código do Pout-Pourrit!");
    m_poutPorrit.ausente = QStringLiteral("Pout Pourrit não encontrado!");
    m_poutPorrit.nomeDe = [this](int id) { return m_dm.NomePoutPorrit(id); };
    m_poutPorrit.escolhe = &TfrmDadosFonograma::escolhePoutPorrit;
    criaOrigem(m_poutPorrit, "PoutPorrit", QStringLiteral("Pout-Porrit"));
    txtCodGRA = nomeado(new QLineEdit(gbCodigos), "txtCodGRA");
    // The export writes eight digits.
    txtCodGRA->setValidator(new ValidadorDigitos(8, txtCodGRA));
    txtCodISRC = nomeado(new QLineEdit(gbCodigos), "txtCodISRC");
    // The mask only shows the separators; the stored code has none.
    txtCodISRC->setInputMask(mascaraIsrc);
    // Wide enough for a full code as shown with its separators, plus a margin.
    txtCodISRC->setMinimumWidth(txtCodISRC->fontMetrics().horizontalAdvance(QStringLiteral("BR-ABC-26-00000")) + 20);
    txtNumCatalogo = nomeado(new TEditMaiusculo(20, gbCodigos), "txtNumCatalogo");
    txtDatEmissaoGRA = nomeado(new TDateEditGMA(gbCodigos), "txtDatEmissaoGRA");
    // The program sets it when a phonogram starts; the by-period report selects on it.
    txtDatEmissaoGRA->setReadOnly(true);
    // Tab passes over it.
    txtDatEmissaoGRA->setFocusPolicy(Qt::NoFocus);
    cbxAgregadora =
        combo(gbCodigos, "cbxAgregadora", QStringLiteral("cod_agregadora"), QStringLiteral("nom_agregadora"));
    // Cleared by the constructor and by aoMostrar; cbxAgregadoraClick fills it from the chosen
    // agregadora.
    lblNacionalidade = nomeado(new QLabel(QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro"), gbCodigos),
                               "lblNacionalidade");
    lblNacionalidade->setStyleSheet(QStringLiteral("color: #0000a0;"));

    conectaCodigos();
    dispoeCodigos();
}

void TfrmDadosFonograma::conectaCodigos()
{
    conectaOrigem(m_obra);
    conectaOrigem(m_poutPorrit);
    // Upper-cases typing in place and keeps the cursor where it was. textEdited fires only on user
    // edits, so the setText here does not run the handler again.
    if (QLineEdit* texto = cbxAgregadora->lineEdit())
        connect(texto, &QLineEdit::textEdited, texto, [texto](const QString& t) {
            const int p = texto->cursorPosition();
            texto->setText(t.toUpper());
            texto->setCursorPosition(p);
        });
    // activated fires only on a choice made by the user; a focus-out is handled in eventFilter.
    connect(cbxAgregadora, &QComboBox::activated, this, [this] { protegido([this] { cbxAgregadoraClick(); }); });
    cbxAgregadora->installEventFilter(this);
}

void TfrmDadosFonograma::dispoeCodigos()
{
    // Row 0 holds the two captions and row 1 the two code lines, each spanning two columns. The
    // other fields sit at rows 2 and 4, and the nationality label at row 5 under columns 2 and 3.
    auto* gradeCodigos = new QGridLayout(gbCodigos);
    QLayout* linhaObra = linhaOrigem(m_obra);
    QLayout* linhaPout = linhaOrigem(m_poutPorrit);
    auto* rotObra = new QLabel(QStringLiteral("Obra"), gbCodigos);
    rotObra->setBuddy(m_obra.codigo);
    auto* rotPout = new QLabel(QStringLiteral("Pout-Pourrit"), gbCodigos);
    rotPout->setBuddy(m_poutPorrit.codigo);
    gradeCodigos->addWidget(rotObra, 0, 0, 1, 2);
    gradeCodigos->addLayout(linhaObra, 1, 0, 1, 2);
    gradeCodigos->addWidget(rotPout, 0, 2, 1, 2);
    gradeCodigos->addLayout(linhaPout, 1, 2, 1, 2);
    campo(gradeCodigos, 2, 0, QStringLiteral("GRA"), txtCodGRA);
    campo(gradeCodigos, 2, 1, QStringLiteral("ISRC"), txtCodISRC);
    campo(gradeCodigos, 2, 2, QStringLiteral("Catálogo"), txtNumCatalogo);
    campo(gradeCodigos, 2, 3, QStringLiteral("Emissão *"), txtDatEmissaoGRA);
    campo(gradeCodigos, 4, 0, QStringLiteral("Agregadora"), cbxAgregadora, 2);
    gradeCodigos->addWidget(lblNacionalidade, 5, 2, 1, 2);
    // The four columns share the width equally.
    for (int i = 0; i < 4; ++i)
        gradeCodigos->setColumnStretch(i, 1);

}

void TfrmDadosFonograma::criaGravacao(QWidget* c)
{
    gbGravacao = nomeado(new QGroupBox(c), "gbGravacao");
    rdbGravPropria = nomeado(new QRadioButton(QStringLiteral("Gravação Própria"), gbGravacao), "rdbGravPropria");
    // Checked before the handlers are connected, so no rule runs while the window is built.
    rdbGravPropria->setChecked(true);
    rdbGravTerceiros =
        nomeado(new QRadioButton(QStringLiteral("Gravação de Terceiros"), gbGravacao), "rdbGravTerceiros");
    ckbISRC = nomeado(new QCheckBox(QStringLiteral("Gerar ISRC"), gbGravacao), "ckbISRC");
    ckbISRC->setChecked(true);
    auto* linhaGravacao = new QVBoxLayout(gbGravacao);
    linhaGravacao->addWidget(rdbGravPropria);
    linhaGravacao->addWidget(rdbGravTerceiros);
    linhaGravacao->addWidget(ckbISRC);
    linhaGravacao->addStretch();
    // The rules run on every change, by the user or by code.
    connect(rdbGravPropria, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            protegido([this] { rdbGravPropriaClick(); });
    });
    // Both buttons run the same rule, and only the one turning on does so, so a switch runs it
    // once.
    connect(rdbGravTerceiros, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            protegido([this] { rdbGravPropriaClick(); });
    });
    // rdbGravPropriaClick changes this box too, so this rule also runs as part of that one. In an
    // own recording, checking the box clears txtCodISRC.
    connect(ckbISRC, &QCheckBox::toggled, this, [this] { protegido([this] { ckbISRCClick(); }); });

}

void TfrmDadosFonograma::criaDadosFono(QWidget* c)
{
    gbDadosFono = nomeado(new QGroupBox(QStringLiteral("Dados do Fonograma"), c), "gbDadosFono");
    QWidget* d = gbDadosFono;
    cbxGenero = combo(d, "cbxGenero", QStringLiteral("id_genero"), QStringLiteral("nome"));
    cbxClassificacao =
        combo(d, "cbxClassificacao", QStringLiteral("id_tipo_fonograma"), QStringLiteral("dsc_tipo_fonograma"));
    cbxPaisOrigem = combo(d, "cbxPaisOrigem", QStringLiteral("id_pais"), QStringLiteral("nome"));
    cbxPaisPublicacao = combo(d, "cbxPaisPublicacao", QStringLiteral("id_pais"), QStringLiteral("nome"));
    cbxTipoMidia = combo(d, "cbxTipoMidia", QStringLiteral("id_tipo_midia"), QStringLiteral("dsc_tipo_midia"));
    cbxArranjos = combo(d, "cbxArranjos", QStringLiteral("cod_arranjo"), QStringLiteral("dsc_arranjo"));
    cbxPacotes = combo(d, "cbxPacotes", QStringLiteral("id_pacote"), QStringLiteral("dsc_pacote"));
    // Chosen from the list only; Delete empties them.
    for (TDblComboBoxText* semDigitar : {cbxArranjos, cbxPacotes}) {
        semDigitar->setEditable(false);
        semDigitar->installEventFilter(this);
    }
    edtComplemento = nomeado(new TEditMaiusculo(50, d), "edtComplemento");
    // Index 0, 1 and 2 stand for the stored "N", "P" and "T" (see mostra); entrada passes the
    // index itself, or -1 when none is chosen.
    cbxUsaIAG = nomeado(new QComboBox(d), "cbxUsaIAG");
    cbxUsaIAG->addItems({QStringLiteral("NÃO"), QStringLiteral("PARCIAL"), QStringLiteral("TOTAL")});
    connect(cbxClassificacao, &QComboBox::currentTextChanged, this,
            [this] { protegido([this] { cbxClassificacaoChange(); }); });
    connect(cbxArranjos, &QComboBox::currentTextChanged, this, [this] { protegido([this] { cbxArranjosChange(); }); });
    connect(cbxUsaIAG, &QComboBox::currentIndexChanged, this, [this] { protegido([this] { cbxUsaIAGChange(); }); });

    QWidget* interno = criaDatas(d);
    auto* gradeDados = new QGridLayout(d);
    const std::pair<QString, QWidget*> campos[] = {
        {QStringLiteral("Gênero *"), cbxGenero},          {QStringLiteral("Classificação *"), cbxClassificacao},
        {QStringLiteral("País Origem:"), cbxPaisOrigem},  {QStringLiteral("País Publicação:"), cbxPaisPublicacao},
        {QStringLiteral("Tipo Mídia *"), cbxTipoMidia},   {QStringLiteral("Arranjo *"), cbxArranjos},
        {QStringLiteral("Complemento *"), edtComplemento}, {QStringLiteral("Pacote *"), cbxPacotes}};
    // Two rows of four, each under its caption.
    for (int i = 0; i < 8; ++i)
        campo(gradeDados, i / 4 * 2, i % 4, campos[i].first, campos[i].second);
    auto* colunaIag = new QVBoxLayout;
    auto* rotIag = new QLabel(QStringLiteral("Usa IAG *"), d);
    rotIag->setBuddy(cbxUsaIAG);
    colunaIag->addWidget(rotIag);
    colunaIag->addWidget(cbxUsaIAG);
    colunaIag->addStretch();
    // The IAG column spans rows 4 and 5 in column 0; the dates group fills columns 1 to 3 beside
    // it.
    gradeDados->addLayout(colunaIag, 4, 0, 2, 1);
    gradeDados->addWidget(interno, 4, 1, 2, 3);
    for (int i = 0; i < 4; ++i)
        gradeDados->setColumnStretch(i, 1);

}

// Dates, duration and the three flags.
QWidget* TfrmDadosFonograma::criaDatas(QWidget* d)
{
    auto* interno = nomeado(new QGroupBox(d), "gbDatas");
    txtDtGravacaoOriginal = nomeado(new TDateEditGMA(interno), "txtDtGravacaoOriginal");
    txtDtLancamento = nomeado(new TDateEditGMA(interno), "txtDtLancamento");
    const auto duracao = [](QWidget* pai, const char* nome) {
        auto* t = nomeado(new QLineEdit(pai), nome);
        // Two digits each, as the export writes them.
        t->setValidator(new ValidadorDigitos(2, t));
        t->setMaximumWidth(50);
        return t;
    };
    txtTmpDuracaoMin = duracao(interno, "txtTmpDuracaoMin");
    txtTmpDuracaoSeg = duracao(interno, "txtTmpDuracaoSeg");
    ckbEstrangeiro = nomeado(new QCheckBox(QStringLiteral("Estrangeiro"), interno), "ckbEstrangeiro");
    ckbInstrumental = nomeado(new QCheckBox(QStringLiteral("Instrumental"), interno), "ckbInstrumental");
    ckbPublicacaoSimultanea =
        nomeado(new QCheckBox(QStringLiteral("Publicação Simultânea"), interno), "ckbPublicacaoSimultanea");
    // Changing the foreign flag re-runs the recording rule, like the two radio buttons do.
    connect(ckbEstrangeiro, &QCheckBox::toggled, this, [this] { protegido([this] { rdbGravPropriaClick(); }); });
    // Only renames the launch date's caption.
    connect(ckbPublicacaoSimultanea, &QCheckBox::toggled, this, [this] { ckbPublicacaoSimultaneaClick(); });
    auto* gradeInterna = new QGridLayout(interno);
    campo(gradeInterna, 0, 0, QStringLiteral("Grav. Original *"), txtDtGravacaoOriginal);
    // Kept, so ckbPublicacaoSimultaneaClick can change its text.
    Label12 = nomeado(campo(gradeInterna, 0, 1, QStringLiteral("Lançamento *"), txtDtLancamento), "Label12");
    auto* linhaDuracao = new QHBoxLayout;
    linhaDuracao->addWidget(new QLabel(QStringLiteral("Min"), interno));
    linhaDuracao->addWidget(txtTmpDuracaoMin);
    linhaDuracao->addWidget(new QLabel(QStringLiteral("Seg"), interno));
    linhaDuracao->addWidget(txtTmpDuracaoSeg);
    linhaDuracao->addStretch();
    gradeInterna->addWidget(new QLabel(QStringLiteral("Duração *"), interno), 0, 2);
    gradeInterna->addLayout(linhaDuracao, 1, 2);
    gradeInterna->addWidget(ckbEstrangeiro, 2, 0);
    gradeInterna->addWidget(ckbInstrumental, 2, 1);
    gradeInterna->addWidget(ckbPublicacaoSimultanea, 2, 2);

    return interno;
}

// Observation, reception and the collectives.
QLayout* TfrmDadosFonograma::criaBase(QWidget* c)
{
    gbObs = nomeado(new QGroupBox(QStringLiteral("Observação"), c), "gbObs");
    txtObs = nomeado(new TEditMaiusculo(255, gbObs), "txtObs");
    auto* linhaObs = new QVBoxLayout(gbObs);
    linhaObs->addWidget(txtObs);
    linhaObs->addStretch();
    gbRecebimento = nomeado(new QGroupBox(QStringLiteral("Recebimento"), c), "gbRecebimento");
    // It holds no input of its own; kept for the states it takes part in.
    gbRecebimento->hide();

    // One column, "nome", filled by reabreColetivo.
    m_coletivos = new TModeloLinhas(this);
    m_coletivos->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")}});
    dbgColetivo = criaGradeLeitura(c, QStringLiteral("dbgColetivo"), m_coletivos);
    // Tall enough for three rows, and never taller than four.
    dbgColetivo->setMinimumHeight(alturaParaLinhas(dbgColetivo, 3));
    dbgColetivo->setMaximumHeight(alturaParaLinhas(dbgColetivo, 4));
    auto* colunaColetivo = new QVBoxLayout;
    auto* rotColetivo = new QLabel(QStringLiteral("Coletivo"), c);
    rotColetivo->setBuddy(dbgColetivo);
    colunaColetivo->addWidget(rotColetivo);
    colunaColetivo->addWidget(dbgColetivo);

    auto* base = new QHBoxLayout;
    base->addWidget(gbObs, 1);
    base->addLayout(colunaColetivo, 1);
    return base;
}

void TfrmDadosFonograma::CarregaCombos()
{
    // Classifications are loaded here with MostraClassificacao(false); mostra swaps that list for
    // MostraClassificacao(true) once the stored key has been selected.
    cbxGenero->setDataSet(m_dm.MostraGenero());
    cbxClassificacao->setDataSet(m_dm.MostraClassificacao(false));
    // Read once and given to both country lists.
    const Linhas paises = m_dm.MostraPais();
    cbxPaisOrigem->setDataSet(paises);
    cbxPaisPublicacao->setDataSet(paises);
    cbxTipoMidia->setDataSet(m_dm.MostraTipoMidia());
    cbxArranjos->setDataSet(m_dm.MostraArranjos());
    cbxPacotes->setDataSet(m_dm.MostraPacotes());
    cbxAgregadora->setDataSet(m_dm.MostraAgregadora());
}

void TfrmDadosFonograma::aoMostrar()
{
    lblNacionalidade->clear();
    // Passed to the data module before the record is read.
    m_dm.fCodKemoMusico = fCodKemoMusico;
    m_registro = m_dm.Le(iId_Fonograma);
    if (iId_Fonograma != 0) {
        // A list read before another window deleted it.
        if (!m_registro.existe)
            Dialogs::warning(captionAtencao(), RegistroExcluido::mensagem());
        // Closes the inputs. With no row of its own for Alterar and Excluir, ControleBT reads and
        // shows the record again from iId_Fonograma.
        ControleBT(Operacao::Nenhuma);
        CarregaDados();
    } else {
        // An id of 0 starts a new phonogram at once.
        actIncluirExecute();
    }
}

void TfrmDadosFonograma::reabreColetivo()
{
    // A fresh data module on each call; the grid shows the collectives of the current
    // iId_Fonograma.
    TDmFonogramaColetivo dm;
    m_coletivos->setLinhas(dm.MostraColetivosAssociados(iId_Fonograma));
}

void TfrmDadosFonograma::CarregaDados()
{
    mostra(m_registro);
}

// Fills the inputs with the stored phonogram `g`. Texts show without their
// surrounding blanks; upper-casing and length limits apply only to typing.
void TfrmDadosFonograma::mostra(const FonogramaGravado& g)
{
    const DadosFonograma& d = g.dados;
    // 0 is shown as an empty box.
    const auto codigoOuVazio = [](int id) { return id == 0 ? QString() : QString::number(id); };
    const auto numeroOuVazio = [](const std::optional<int>& n) { return n ? QString::number(*n) : QString(); };
    reabreColetivo();
    // Loaded through the validator's bypass, so a stored code longer than eight digits shows
    // whole.
    ValidadorDigitos::carrega(txtCodGRA, d.codGra.trimmed());
    txtNumCatalogo->carrega(d.numCatalogo.trimmed());
    ckbInstrumental->setChecked(d.instrumental);
    ckbPublicacaoSimultanea->setChecked(d.publicacaoSimultanea);
    ValidadorDigitos::carrega(txtTmpDuracaoMin, numeroOuVazio(d.minutos));
    ValidadorDigitos::carrega(txtTmpDuracaoSeg, numeroOuVazio(d.segundos));
    txtDtGravacaoOriginal->setData(d.gravacao);
    txtDtLancamento->setData(d.lancamento);
    txtObs->carrega(d.obs.trimmed());
    m_obra.codigo->setText(codigoOuVazio(d.idObra));
    m_poutPorrit.codigo->setText(codigoOuVazio(d.idPoutPorrit));
    // For example, " p " becomes "P" and selects PARCIAL.
    const QString iag = d.tipIag.trimmed().toUpper();
    {
        const QSignalBlocker bloqueio(cbxUsaIAG);
        // Anything else selects nothing: the save then asks for it.
        cbxUsaIAG->setCurrentIndex(iag == u"N" ? 0 : iag == u"P" ? 1 : iag == u"T" ? 2 : -1);
    }
    // Signals were blocked, so the button rule runs once, by hand.
    cbxUsaIAGChange();

    {
        // The recording rule runs once, after all three are set.
        const QSignalBlocker b1(rdbGravPropria), b2(rdbGravTerceiros), b3(ckbEstrangeiro);
        // Ids below 1, that is 0 or the negative ones actCancelarExecute resets, always show as an
        // own, national recording.
        if (iId_Fonograma < 1) {
            rdbGravPropria->setChecked(true);
            ckbEstrangeiro->setChecked(false);
        } else {
            (d.gravacaoPropria ? rdbGravPropria : rdbGravTerceiros)->setChecked(true);
            ckbEstrangeiro->setChecked(!d.nacional);
        }
    }
    // In an own recording this checks Gerar ISRC, and checking it clears txtCodISRC. This is why
    // the code is written back at the end.
    rdbGravPropriaClick();

    // An id of 0 is no choice (a save stores none as NULL).
    const auto escolhe = [](TDblComboBoxText* c, int chave) {
        if (chave == 0)
            limpaCombo(c);
        else
            c->setChave(chave);
    };
    escolhe(cbxAgregadora, d.codAgregadora);
    // Called directly, so the nationality label follows the agregadora that was just set.
    cbxAgregadoraClick();
    escolhe(cbxGenero, d.idGenero);
    escolhe(cbxTipoMidia, d.idTipoMidia);
    escolhe(cbxClassificacao, d.idTipoFonograma);
    {
        // Only active classifications are offered from now on; a stored
        // inactive one still shows its name.
        const QString classificacao = cbxClassificacao->currentText();
        {
            const QSignalBlocker bloqueio(cbxClassificacao);
            cbxClassificacao->setDataSet(m_dm.MostraClassificacao(true));
            // Looked up by the shown name in the reloaded list.
            const int i = cbxClassificacao->localiza(classificacao);
            if (i >= 0)
                cbxClassificacao->setCurrentIndex(i);
            else
                cbxClassificacao->setEditText(classificacao);
        }
        // Run while Arranjo and Pacote are still unset. It may empty, disable or reload them, so
        // their stored values are set afterwards and kept.
        cbxClassificacaoChange();
    }
    escolhe(cbxPaisPublicacao, d.idPaisPublicacao);
    escolhe(cbxPaisOrigem, d.idPaisOrigem);
    escolhe(cbxPacotes, d.idPacote);

    if (d.codArranjo == 0) {
        // No arrangement also means no complement, and the complement box is locked.
        limpaCombo(cbxArranjos);
        edtComplemento->clear();
        edtComplemento->setEnabled(false);
    } else {
        escolhe(cbxArranjos, d.codArranjo);
    }
    // The complement shows only when the chosen arrangement exists and its indComplemento is "S".
    const auto arranjo = m_dm.ArranjoPorCodigo(cbxArranjos->chave().toInt());
    if (arranjo && arranjo->indComplemento == u"S")
        edtComplemento->carrega(d.complementoArranjo.trimmed());
    else
        edtComplemento->clear();

    // The names are looked up from the codes just shown; an empty code shows no name.
    m_obra.nome->setText(m_obra.codigo->text().isEmpty() ? QString() : m_dm.PegaTituloObra(m_obra.codigo->text()));
    m_poutPorrit.nome->setText(m_poutPorrit.codigo->text().isEmpty() ? QString()
                                                                : m_dm.PegaTituloPoutPorrit(m_poutPorrit.codigo->text()));
    ckbPublicacaoSimultaneaClick();
    // After the recording rules, which may have emptied the box.
    txtCodISRC->setText(g.codIsrc.trimmed());
    // ControleBT does not open this box; only rdbGravPropriaClick and ckbISRCClick turn it back
    // on.
    txtCodISRC->setEnabled(false);
    txtDatEmissaoGRA->setData(d.emissao);
}

namespace {

// What each state of the window lets the user do: the actions it enables,
// and whether the inputs open for editing, close, or stay as they are.
enum class Entradas { Abertas, Fechadas, ComoEstao };
struct EstadoBarra
{
    // The key ControleBT searches the table for.
    Operacao operacao;
    // Novo.
    bool incluir;
    bool salvarCancelar; // Gravar and Cancelar together
    // Fechar.
    bool fechar;
    // Alterar and Excluir: nullopt follows the phonogram shown (on once it
    // was saved, off when it is gone).
    std::optional<bool> alterarExcluir;
    // What ControleBT does with the input groups.
    Entradas entradas;
};

// One row per operation. Exclusao enables only Gravar and Cancelar and leaves the inputs as they
// are while Gravar asks for confirmation. Nenhuma leaves only Fechar and decides Alterar and
// Excluir from the record. Visualizacao allows Novo and Fechar.
const EstadoBarra estadosBarra[] = {
    {Operacao::Inclusao, false, true, false, false, Entradas::Abertas},
    {Operacao::Alteracao, false, true, false, false, Entradas::Abertas},
    {Operacao::Exclusao, false, true, false, false, Entradas::ComoEstao},
    {Operacao::Nenhuma, false, false, true, std::nullopt, Entradas::Fechadas},
    {Operacao::Visualizacao, true, false, true, false, Entradas::Fechadas},
};

} // namespace

void TfrmDadosFonograma::ControleBT(Operacao operacao)
{
    // Stored before the lookup, so even an operation with no row is remembered.
    m_operacao = operacao;
    const auto estado = std::find_if(std::begin(estadosBarra), std::end(estadosBarra),
                                     [operacao](const EstadoBarra& e) { return e.operacao == operacao; });
    // An operation with no row changes nothing else.
    if (estado == std::end(estadosBarra))
        return;
    if (estado->entradas != Entradas::ComoEstao) {
        const bool abertas = estado->entradas == Entradas::Abertas;
        for (QWidget* g : std::initializer_list<QWidget*>{gbCodigos, gbDadosFono, gbObs, gbRecebimento, dbgColetivo,
                                                          gbGravacao})
            g->setEnabled(abertas);
        // Every opening or closing locks Gerar ISRC; rdbGravPropriaClick unlocks it for a
        // third-party recording.
        ckbISRC->setEnabled(false);
        if (abertas) {
            // The kind of recording is chosen once, when the phonogram starts.
            rdbGravPropria->setEnabled(operacao == Operacao::Inclusao);
            rdbGravTerceiros->setEnabled(operacao == Operacao::Inclusao);
            // Opened here; semFonograma closes them again when a closing state leaves nothing to
            // show.
            btnColetivo->setEnabled(true);
            btnTitularesConexo->setEnabled(true);
        }
    }
    actIncluir->setEnabled(estado->incluir);
    actSalvar->setEnabled(estado->salvarCancelar);
    actCancelar->setEnabled(estado->salvarCancelar);
    actFechar->setEnabled(estado->fechar);
    // Only the Nenhuma row has no fixed value. The record is read and shown again. When it exists
    // but is not marked incluido, Alterar and Excluir keep the state they already had.
    if (estado->alterarExcluir) {
        actAlterar->setEnabled(*estado->alterarExcluir);
        actExcluir->setEnabled(*estado->alterarExcluir);
    } else {
        m_registro = m_dm.Le(iId_Fonograma);
        CarregaDados();
        if (m_registro.incluido || !m_registro.existe) {
            actAlterar->setEnabled(m_registro.incluido);
            actExcluir->setEnabled(m_registro.incluido);
        }
    }
    // The Fechadas rows are Nenhuma and Visualizacao.
    if (estado->entradas == Entradas::Fechadas)
        semFonograma();
}

void TfrmDadosFonograma::semFonograma()
{
    // After a discarded new phonogram, or one deleted here or elsewhere, there
    // is nothing for the sub-windows to show.
    if (iId_Fonograma != 0 && m_registro.existe)
        return;
    for (QPushButton* b : {btnTitularesConexo, btnColetivo, btnDadosIAG})
        b->setEnabled(false);
}

QString TfrmDadosFonograma::isrcDigitado() const
{
    // A code that parses goes on in the form Isrc::codigo() gives.
    if (const std::optional<Isrc> isrc = Isrc::parse(txtCodISRC->text()))
        return isrc->codigo();
    // A part of a code goes to the checks as typed, which say what is wrong with it.
    QString t = txtCodISRC->text();
    // The mask's separators and unfilled places are dropped, and the rest is trimmed and
    // upper-cased.
    t.remove(u'-');
    t.remove(u'_');
    return t.trimmed().toUpper();
}

EntradaFonograma TfrmDadosFonograma::entrada() const
{
    // A snapshot of every input for m_edicao.Salva. Most lists pass their shown text, while
    // Arranjo and Pacote pass their keys.
    EntradaFonograma e;
    e.operacao = m_operacao;
    e.idFonograma = iId_Fonograma;
    e.gravacaoPropria = rdbGravPropria->isChecked();
    e.gerarIsrc = ckbISRC->isChecked();
    e.codIsrc = isrcDigitado();
    e.agregadora = cbxAgregadora->currentText();
    e.codObra = m_obra.codigo->text();
    e.codPoutPorrit = m_poutPorrit.codigo->text();
    e.codGra = txtCodGRA->text();
    e.numCatalogo = txtNumCatalogo->text();
    e.emissao = txtDatEmissaoGRA->text();
    e.gravacao = txtDtGravacaoOriginal->text();
    e.lancamento = txtDtLancamento->text();
    e.minutos = txtTmpDuracaoMin->text();
    e.segundos = txtTmpDuracaoSeg->text();
    e.genero = cbxGenero->currentText();
    e.classificacao = cbxClassificacao->currentText();
    e.codArranjo = cbxArranjos->chave().toInt();
    e.complemento = edtComplemento->text();
    e.idPacote = cbxPacotes->chave().toInt();
    e.tipoMidia = cbxTipoMidia->currentText();
    e.paisOrigem = cbxPaisOrigem->currentText();
    e.paisPublicacao = cbxPaisPublicacao->currentText();
    // -1 when nothing is chosen, otherwise 0, 1 or 2 for NÃO, PARCIAL and TOTAL.
    e.usaIag = cbxUsaIAG->currentIndex();
    e.estrangeiro = ckbEstrangeiro->isChecked();
    e.instrumental = ckbInstrumental->isChecked();
    e.publicacaoSimultanea = ckbPublicacaoSimultanea->isChecked();
    e.obs = txtObs->text();
    return e;
}

void TfrmDadosFonograma::limpaDesabilita(QWidget* controle)
{
    // Lists are emptied with signals blocked and line edits are cleared; any other widget is only
    // disabled.
    if (auto* c = qobject_cast<QComboBox*>(controle))
        limpaCombo(c);
    else if (auto* t = qobject_cast<QLineEdit*>(controle))
        t->clear();
    controle->setEnabled(false);
}

// --- Control rules

void TfrmDadosFonograma::rdbGravPropriaClick()
{
    // Third-party recording: the user decides on Gerar ISRC, which starts unticked, and unticking
    // it opens the ISRC box through ckbISRCClick.
    if (rdbGravTerceiros->isChecked()) {
        ckbISRC->setEnabled(true);
        ckbISRC->setChecked(false);
        txtCodISRC->setEnabled(true);
        return;
    }
    // Only with id 0; during an inclusion the id is the one given by m_edicao.Novo.
    if (iId_Fonograma == 0) {
        txtCodISRC->clear();
        limpaCombo(cbxAgregadora);
        lblNacionalidade->clear();
    }
    // Own recording: the code is always generated, so the box is ticked and locked, and the ISRC
    // input is closed.
    ckbISRC->setEnabled(false);
    ckbISRC->setChecked(true);
    txtCodISRC->setEnabled(false);
}

void TfrmDadosFonograma::ckbISRCClick()
{
    // A generated code needs no input, so the box closes and empties; otherwise the box opens for
    // typing.
    if (ckbISRC->isChecked()) {
        txtCodISRC->setEnabled(false);
        txtCodISRC->clear();
    } else {
        txtCodISRC->setEnabled(true);
    }
}

void TfrmDadosFonograma::ckbPublicacaoSimultaneaClick()
{
    // The date's caption follows the simultaneous-publication flag.
    Label12->setText(ckbPublicacaoSimultanea->isChecked() ? QStringLiteral("Publicação *")
                                                          : QStringLiteral("Lançamento *"));
}

void TfrmDadosFonograma::cbxClassificacaoChange()
{
    aplicaClassificacao(false);
}

void TfrmDadosFonograma::aplicaClassificacao(bool aoAlterar)
{
    // An empty or unknown name finds nothing, and then all three dependent inputs are emptied and
    // disabled.
    const auto classificacao = m_dm.ClassificacaoPorNome(cbxClassificacao->currentText().trimmed());
    if (!classificacao) {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
        limpaDesabilita(cbxPacotes);
        return;
    }
    // A list switched on by a new choice is read again; an alteration keeps
    // what the phonogram showed.
    const auto habilita = [aoAlterar](TDblComboBoxText* lista, const std::function<Linhas()>& linhas) {
        // When altering, or when the list is already enabled, it is only enabled, keeping its
        // items and choice. Otherwise it is enabled and its items are reloaded with signals
        // blocked, so nothing reacts to the reload.
        if (aoAlterar || lista->isEnabled()) {
            lista->setEnabled(true);
            return;
        }
        lista->setEnabled(true);
        const QSignalBlocker bloqueio(lista);
        lista->setDataSet(linhas());
    };
    // A track classification (indTrilha "S") opens Arranjo. When altering, the complement is also
    // set from the arrangement already chosen.
    if (classificacao->indTrilha.trimmed().toUpper() == u"S") {
        habilita(cbxArranjos, [this] { return m_dm.MostraArranjos(); });
        if (aoAlterar)
            cbxArranjosChange();
    } else {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
    }
    // Whether Pacote is asked for depends only on the classification's id.
    if (::Classificacao::pedePacote(classificacao->id))
        habilita(cbxPacotes, [this] { return m_dm.MostraPacotes(); });
    else
        limpaDesabilita(cbxPacotes);
}

void TfrmDadosFonograma::cbxArranjosChange()
{
    const auto arranjo = m_dm.ArranjoPorCodigo(cbxArranjos->chave().toInt());
    // The complement opens only when the arrangement's indComplemento is "S"; otherwise it is
    // cleared and locked.
    if (arranjo && arranjo->indComplemento == u"S")
        edtComplemento->setEnabled(true);
    else
        limpaDesabilita(edtComplemento);
}

void TfrmDadosFonograma::cbxUsaIAGChange()
{
    // On for PARCIAL or TOTAL, and also while IAG data is stored for the phonogram, even with NÃO
    // chosen.
    btnDadosIAG->setEnabled(cbxUsaIAG->currentIndex() > 0 || m_dm.possuiDadosIAG(iId_Fonograma));
}

void TfrmDadosFonograma::cbxAgregadoraClick()
{
    lblNacionalidade->clear();
    const QString nome = cbxAgregadora->currentText().trimmed();
    // An empty or unknown agregadora leaves the label empty.
    if (nome.isEmpty())
        return;
    const auto agregadora = m_dm.AgregadoraPorNome(nome);
    if (!agregadora)
        return;
    // "AMBOS" gives the general text; any other value is appended to "ISRC para Fonograma ".
    lblNacionalidade->setText(agregadora->nacionalidade == u"AMBOS"
                                  ? QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro")
                                  : QStringLiteral("ISRC para Fonograma ") + agregadora->nacionalidade);
}

bool TfrmDadosFonograma::eventFilter(QObject* alvo, QEvent* event)
{
    // A focus-out refreshes the label, and the event still goes on to the box.
    if (alvo == cbxAgregadora && event->type() == QEvent::FocusOut)
        protegido([this] { cbxAgregadoraClick(); });
    if ((alvo == cbxArranjos || alvo == cbxPacotes) && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Delete empties the choice. Signals are not blocked, so for Arranjo cbxArranjosChange
        // clears the complement.
        if (tecla == Qt::Key_Delete) {
            auto* c = static_cast<QComboBox*>(alvo);
            c->setCurrentIndex(-1);
            return true;
        }
        // Every other key is swallowed except navigation, Enter and F4, so typing cannot change
        // the choice.
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Return && tecla != Qt::Key_Enter &&
            tecla != Qt::Key_Down && tecla != Qt::Key_Up && tecla != Qt::Key_F4)
            return true;
    }
    return TfrmFormBasico::eventFilter(alvo, event);
}

// --- Codes of the work and the medley

void TfrmDadosFonograma::criaOrigem(Origem& origem, const char* sufixo, const QString& nome)
{
    // The suffix builds the object names, for example "txtCodObra", "btnBuscaObra" and
    // "lblNmPoutPorrit".
    const QString s = QString::fromLatin1(sufixo);
    const auto ferramenta = [this, &s](const QString& prefixo, const QString& dica, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(gbCodigos);
        b->setObjectName(prefixo + s);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        return b;
    };
    origem.codigo = new QLineEdit(gbCodigos);
    origem.codigo->setObjectName(QStringLiteral("txtCod") + s);
    // A code takes at most ten characters.
    origem.codigo->setMaxLength(10);
    origem.codigo->setMaximumWidth(90);
    TfrmFormBasico::declaraEnterProprio(origem.codigo);
    origem.busca = ferramenta(QStringLiteral("btnBusca"), QStringLiteral("Valida ") + nome, QStyle::SP_DialogApplyButton);
    origem.localiza =
        ferramenta(QStringLiteral("btnLocaliza"), QStringLiteral("Busca ") + nome, QStyle::SP_FileDialogContentsView);
    origem.nome = new QLabel(gbCodigos);
    origem.nome->setObjectName(QStringLiteral("lblNm") + s);
    origem.nome->setMinimumWidth(200);
    // Ignored width, so a long title does not widen the layout.
    origem.nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TfrmDadosFonograma::conectaOrigem(const Origem& origem)
{
    // Enter on a code looks it up; on an empty one it opens the list.
    connect(origem.codigo, &QLineEdit::returnPressed, this, [this, &origem] {
        protegido([this, &origem] {
            const QString t = origem.codigo->text().trimmed();
            if (!t.isEmpty() && t != u"0")
                confereCodigo(origem);
            else
                localizaCodigo(origem);
        });
    });
    connect(origem.busca, &QToolButton::clicked, this, [this, &origem] { protegido([&] { confereCodigo(origem); }); });
    connect(origem.localiza, &QToolButton::clicked, this,
            [this, &origem] { protegido([&] { localizaCodigo(origem); }); });
}

QLayout* TfrmDadosFonograma::linhaOrigem(const Origem& origem)
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(origem.codigo);
    linha->addWidget(origem.busca);
    linha->addWidget(origem.localiza);
    linha->addWidget(origem.nome, 1);
    return linha;
}

void TfrmDadosFonograma::confereCodigo(const Origem& origem)
{
    QLineEdit* codigo = origem.codigo;
    // An empty code shows the `vazio` message and keeps focus on the box.
    if (codigo->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), origem.vazio);
        codigo->setFocus();
        return;
    }
    // Text that codigoDecimal cannot read as a number is refused before any lookup.
    const std::optional<int> id = codigoDecimal(codigo->text());
    if (!id) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        codigo->setFocus();
        return;
    }
    // The lookup returns no value when the code is unknown, and then both code and name are
    // emptied.
    const std::optional<QString> encontrado = origem.nomeDe(*id);
    if (!encontrado) {
        Dialogs::warning(captionAtencao(), origem.ausente);
        codigo->clear();
        origem.nome->clear();
        codigo->setFocus();
        return;
    }
    // A found code shows its name and empties the code and name of the Origem that outra(origem)
    // returns.
    origem.nome->setText(*encontrado);
    outra(origem).codigo->clear();
    outra(origem).nome->clear();
}

void TfrmDadosFonograma::localizaCodigo(const Origem& origem)
{
    // Reads the chooser member through its pointer at call time; an empty chooser counts as no
    // choice.
    const auto& escolhe = this->*origem.escolhe;
    const int id = escolhe ? escolhe(this) : 0;
    // Cancelling the picker, which returns 0, empties the code and the name.
    if (id == 0) {
        origem.codigo->clear();
        origem.nome->clear();
        return;
    }
    // A picked code takes the same checks as a typed one.
    origem.codigo->setText(QString::number(id));
    confereCodigo(origem);
}

// --- The six actions

void TfrmDadosFonograma::actIncluirExecute()
{
    lblNacionalidade->clear();
    // Shown first with id 0, so mostra applies the rules of a new, own, national recording and
    // empties ISRC and agregadora.
    iId_Fonograma = 0;
    m_registro = m_dm.Le(0);
    CarregaDados();
    // New phonograms start with NÃO.
    cbxUsaIAG->setCurrentIndex(0);

    ControleBT(Operacao::Inclusao);
    txtDatEmissaoGRA->setData(Clock::today());
    // BRASIL becomes the default for both countries when the list has it.
    for (TDblComboBoxText* pais : {cbxPaisOrigem, cbxPaisPublicacao}) {
        const int i = pais->findText(QStringLiteral("BRASIL"));
        if (i >= 0)
            pais->setCurrentIndex(i);
    }
    // The temporary identity, with the chosen phonogram's holders when asked.
    const EdicaoFonograma::Inicio inicio = m_edicao.Novo(iId_Fono_CopiaConexo);
    mostraAvisos(inicio.avisos);
    // From here on the window works with the id given by Novo, so the record and the collectives
    // are read again for it.
    iId_Fonograma = inicio.idFonograma;
    m_registro = m_dm.Le(iId_Fonograma);
    reabreColetivo();
    // Locked until a classification opens them.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxPacotes, cbxArranjos, edtComplemento})
        w->setEnabled(false);
    m_obra.codigo->setFocus();
}

void TfrmDadosFonograma::actAlterarExecute()
{
    const EdicaoFonograma::Passo passo = m_edicao.Altera(iId_Fonograma);
    mostraAvisos(passo.avisos);
    // A refused alteration leaves the window showing the phonogram, with nothing opened.
    if (!passo.ok) {
        ControleBT(Operacao::Nenhuma);
        return;
    }
    ControleBT(Operacao::Alteracao);
    // true: the lists open for the stored classification and keep the values shown.
    aplicaClassificacao(true);
}

void TfrmDadosFonograma::actSalvarExecute()
{
    if (m_operacao == Operacao::Exclusao) {
        // Excluir only set the state; deletion happens here, after a yes.
        if (!Dialogs::ask(captionAtencao(), EdicaoFonograma::perguntaExclusao()))
            return;
        mostraAvisos(m_edicao.Exclui(iId_Fonograma).avisos);
    } else if (!editando() || !salva()) {
        return;
    }
    // After a deletion, the re-read inside ControleBT finds the record gone.
    ControleBT(Operacao::Nenhuma);
}

bool TfrmDadosFonograma::salva()
{
    EntradaFonograma e = entrada();
    // A save asked again with an answer repeats the messages before its
    // question: those were shown already.
    qsizetype mostrados = 0;
    for (;;) {
        // Each round repeats the whole save with the answers given so far. For example, round one
        // returns two messages and a question; round two returns those two plus one more, and
        // mid(2) shows only the new one.
        const EdicaoFonograma::Gravacao g = m_edicao.Salva(e);
        mostraAvisos(g.avisos.mid(mostrados));
        mostrados = g.avisos.size();
        // The phonogram was removed during the save, so the window drops back to no operation.
        if (g.excluido) {
            ControleBT(Operacao::Nenhuma);
            return false;
        }
        if (g.pergunta == Pergunta::Nenhuma) {
            // Checked before success, so the collective window opens even when the save failed.
            if (g.abreColetivo)
                protegido([this] { btnColetivoClick(); });
            if (!g.ok) {
                p_bDbErro = true;
                if (QWidget* w = controleDe(g.campo))
                    w->setFocus();
                return false;
            }
            p_bDbErro = false;
            // A successful save replaces the working id with the one returned.
            iId_Fonograma = g.idFonograma;
            return true;
        }
        Resposta& resposta =
            g.pergunta == Pergunta::CadastraColetivo ? e.cadastraColetivo : e.incluiMusicoPadrao;
        resposta = pergunta(g.textoPergunta) ? Resposta::Sim : Resposta::Nao;
    }
}

QWidget* TfrmDadosFonograma::controleDe(CampoFonograma campo) const
{
    // Maps the field the save blamed to the input that gets focus; Nenhum, or any field without a
    // case here, moves no focus.
    switch (campo) {
    case CampoFonograma::Nenhum:
        return nullptr;
    case CampoFonograma::CodIsrc:
        return txtCodISRC;
    case CampoFonograma::CodObra:
        return m_obra.codigo;
    case CampoFonograma::CodPoutPorrit:
        return m_poutPorrit.codigo;
    case CampoFonograma::CodGra:
        return txtCodGRA;
    case CampoFonograma::Emissao:
        return txtDatEmissaoGRA;
    case CampoFonograma::Gravacao:
        return txtDtGravacaoOriginal;
    case CampoFonograma::Lancamento:
        return txtDtLancamento;
    case CampoFonograma::Minutos:
        return txtTmpDuracaoMin;
    case CampoFonograma::Genero:
        return cbxGenero;
    case CampoFonograma::Classificacao:
        return cbxClassificacao;
    case CampoFonograma::Arranjo:
        return cbxArranjos;
    case CampoFonograma::Complemento:
        return edtComplemento;
    case CampoFonograma::Pacote:
        return cbxPacotes;
    case CampoFonograma::TipoMidia:
        return cbxTipoMidia;
    case CampoFonograma::PaisOrigem:
        return cbxPaisOrigem;
    case CampoFonograma::PaisPublicacao:
        return cbxPaisPublicacao;
    case CampoFonograma::UsaIag:
        return cbxUsaIAG;
    }
    return nullptr;
}

void TfrmDadosFonograma::actCancelarExecute()
{
    // A restore the database refused has said what stays as it is; the user
    // is let out all the same.
    if (editando()) {
        const EdicaoFonograma::Passo passo = m_edicao.Cancela(iId_Fonograma);
        mostraAvisos(passo.avisos);
        if (!passo.ok)
            m_edicao.Abandona();
    }
    // Negative working ids become 0. The re-read in ControleBT then finds no record, so Alterar,
    // Excluir and the sub-window buttons go off.
    if (iId_Fonograma < 0)
        iId_Fonograma = 0;
    ControleBT(Operacao::Nenhuma);
    // Refreshes the nationality label for whatever agregadora the reloaded record shows.
    cbxAgregadoraClick();
}

void TfrmDadosFonograma::actExcluirExecute()
{
    // Only locks the window into the deletion state; Gravar asks and deletes.
    ControleBT(Operacao::Exclusao);
}

void TfrmDadosFonograma::actFecharExecute()
{
    close();
}

bool TfrmDadosFonograma::podeFechar()
{
    // Gravar is on in the Inclusao, Alteracao and Exclusao states, so closing is refused during
    // any of them.
    if (!actSalvar->isEnabled())
        return true;
    Dialogs::error(windowTitle(), QStringLiteral("Salve ou cancele a edição do Fonograma antes de fechar essa tela."));
    return false;
}

void TfrmDadosFonograma::descartaEdicao()
{
    // Only while editing, and only while the main connection still exists.
    if (!editando())
        return;
    if (!TDmCnxMain::exists())
        return;
    m_operacao = Operacao::Nenhuma;
    // Exceptions are swallowed because this runs from the destructor, and an exception leaving a
    // destructor would end the program.
    try {
        mostraAvisos(m_edicao.Cancela(iId_Fonograma).avisos);
    } catch (const std::exception&) {
    }
    actSalvar->setEnabled(false);
    actCancelar->setEnabled(false);
}

// --- Sub-windows

void TfrmDadosFonograma::btnTitularesConexoClick()
{
    // The first opening during an inclusion, while the radios are still enabled, asks first,
    // because it locks the kind of recording and Gerar ISRC for the rest of the edit.
    if (m_operacao == Operacao::Inclusao && rdbGravPropria->isEnabled()) {
        if (!Dialogs::ask(captionAtencao(), QStringLiteral("Não será mais permitido alterar os campos:\rGravação "
                                                           "Própria,\rGravação de Terceiros e\rGerar ISRC. Deseja "
                                                           "continuar ?")))
            return;
        rdbGravPropria->setEnabled(false);
        rdbGravTerceiros->setEnabled(false);
        ckbISRC->setEnabled(false);
        // Only for an own recording that copied no holders from another phonogram.
        if (rdbGravPropria->isChecked() && iId_Fono_CopiaConexo == 0)
            mostraAvisos(m_edicao.InserePF(iId_Fonograma, ckbEstrangeiro->isChecked()).avisos);
    }
    AberturaTitulares a;
    a.idFonograma = iId_Fonograma;
    a.gravPropria = rdbGravPropria->isChecked();
    // Read again so the window gets the ISRC stored so far, not the typed one.
    m_registro = m_dm.Le(iId_Fonograma);
    a.codIsrc = m_registro.codIsrc;
    a.estrangeiro = ckbEstrangeiro->isChecked();
    a.publicacaoSimultanea = ckbPublicacaoSimultanea->isChecked();
    a.geraIsrc = ckbISRC->isChecked();
    a.dataGravacao = txtDtGravacaoOriginal->text();
    a.codKemoMusico = fCodKemoMusico;
    // The country id is passed only when the shown name matches a stored country.
    if (const auto pais = m_dm.PaisPorNome(cbxPaisOrigem->currentText()))
        a.idPaisOrigem = pais->id;
    a.operacao = operacaoSubjanela();
    if (abreTitulares)
        abreTitulares(this, a);
}

void TfrmDadosFonograma::btnColetivoClick()
{
    if (abreColetivo)
        abreColetivo(this, iId_Fonograma, operacaoSubjanela());
    // Reloaded after the window closes, so the grid shows what was added or removed there.
    reabreColetivo();
}

void TfrmDadosFonograma::btnDadosIAGClick()
{
    if (abreDadosIAG)
        abreDadosIAG(this, iId_Fonograma, operacaoSubjanela());
    // Data added or removed there can turn the button on or off.
    cbxUsaIAGChange();
}
