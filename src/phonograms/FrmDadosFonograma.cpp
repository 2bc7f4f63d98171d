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
#include "phonograms/DmFonogramaColetivo.h"
#include "phonograms/FrmFonogramaColetivo.h"
#include "phonograms/FrmFonogramaIAG.h"
#include "phonograms/FrmFonogramaTitular.h"
#include "works/CodigoPoutPorrit.h"
#include "works/FrmListaObras.h"
#include "works/FrmListaPoutPourrit.h"

#include <QAction>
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

const QString mascaraIsrc = QStringLiteral(">AA-NNN-99-99999;_");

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
    ValidadorDigitos(int digitos, QLineEdit* edit)
        : QValidator(edit), m_padrao(QRegularExpression::anchoredPattern(QStringLiteral("\\d{0,%1}").arg(digitos)))
    {
        // The box's text before each change, loaded values included.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& texto) { m_anterior = texto; });
    }

    State validate(QString& texto, int&) const override
    {
        if (m_padrao.match(texto).hasMatch() || apagou(m_anterior, texto))
            return Acceptable;
        return Invalid;
    }

    // Shows a stored value as it is, whether or not it fits.
    static void carrega(QLineEdit* edit, const QString& texto)
    {
        const QValidator* validador = edit->validator();
        edit->setValidator(nullptr);
        edit->setText(texto);
        edit->setValidator(validador);
    }

private:
    // `depois` is `antes` with characters taken out and none put in.
    static bool apagou(const QString& antes, const QString& depois)
    {
        if (depois.size() >= antes.size())
            return false;
        qsizetype i = 0;
        for (const QChar c : antes)
            if (i < depois.size() && depois.at(i) == c)
                ++i;
        return i == depois.size();
    }

    QRegularExpression m_padrao;
    QString m_anterior;
};

void limpaCombo(QComboBox* c)
{
    const QSignalBlocker bloqueio(c);
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

} // namespace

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
        janela.operacao = a.operacao == u"V" ? Operacao::Visualizacao : Operacao::Alteracao;
        janela.exec();
    };
    abreColetivo = [](QWidget* dono, int id, const QString& oper) {
        TfrmFonogramaColetivo janela(dono);
        janela.id_fonograma = id;
        janela.operacao = oper;
        janela.exec();
    };
    abreDadosIAG = [](QWidget* dono, int id, const QString& oper) {
        TfrmFonogramaIAG::abreModal(dono, id, oper == u"V" ? Operacao::Visualizacao : Operacao::Alteracao);
    };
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

QToolButton* TfrmDadosFonograma::botao(QAction* acao, const QString& nome, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setDefaultAction(acao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addAction(acao);
    return b;
}

void TfrmDadosFonograma::setupUi()
{
    setObjectName(QStringLiteral("frmDadosFonograma"));
    setWindowTitle(QStringLiteral("Dados do Fonograma"));
    QWidget* c = corpo();

    // Button bar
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
    conectaProtegido(actIncluir, &QAction::triggered, this, &TfrmDadosFonograma::actIncluirExecute);
    conectaProtegido(actExcluir, &QAction::triggered, this, &TfrmDadosFonograma::actExcluirExecute);
    conectaProtegido(actAlterar, &QAction::triggered, this, &TfrmDadosFonograma::actAlterarExecute);
    conectaProtegido(actSalvar, &QAction::triggered, this, &TfrmDadosFonograma::actSalvarExecute);
    conectaProtegido(actCancelar, &QAction::triggered, this, &TfrmDadosFonograma::actCancelarExecute);
    conectaProtegido(actFechar, &QAction::triggered, this, &TfrmDadosFonograma::actFecharExecute);
    auto* barra = new QHBoxLayout;
    for (auto [acao, nome] : {std::pair{actIncluir, "btnIncluir"},
                              {actExcluir, "btnExcluir"},
                              {actAlterar, "btnAlterar"},
                              {actSalvar, "btnSalvar"},
                              {actCancelar, "btnCancelar"},
                              {actFechar, "btnFechar"}})
        barra->addWidget(botao(acao, QString::fromLatin1(nome), c));
    barra->addSpacing(12);
    btnTitularesConexo = nomeado(new QPushButton(QStringLiteral(" Titulares Conexos"), c), "btnTitularesConexo");
    btnTitularesConexo->setToolTip(QStringLiteral("Titulares do Fonograma"));
    btnColetivo = nomeado(new QPushButton(QStringLiteral("Coletivo"), c), "btnColetivo");
    btnColetivo->setToolTip(QStringLiteral("Pesquisa de coletivos para adicionar ao fonograma"));
    btnDadosIAG = nomeado(new QPushButton(QStringLiteral("Dados da IAG"), c), "btnDadosIAG");
    btnDadosIAG->setToolTip(QStringLiteral("Dados sobre utilização de IAG"));
    btnDadosIAG->setEnabled(false);
    for (QPushButton* b : {btnTitularesConexo, btnColetivo, btnDadosIAG}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    conectaProtegido(btnTitularesConexo, &QPushButton::clicked, this, &TfrmDadosFonograma::btnTitularesConexoClick);
    conectaProtegido(btnColetivo, &QPushButton::clicked, this, &TfrmDadosFonograma::btnColetivoClick);
    conectaProtegido(btnDadosIAG, &QPushButton::clicked, this, &TfrmDadosFonograma::btnDadosIAGClick);

    // Codes
    gbCodigos = nomeado(new QGroupBox(QStringLiteral("Códigos"), c), "gbCodigos");
    const auto ferramenta = [this](QWidget* pai, const char* nome, const QString& dica, QStyle::StandardPixmap icone) {
        auto* b = nomeado(new QToolButton(pai), nome);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        return b;
    };
    const auto codigo = [](QWidget* pai, const char* nome) {
        auto* t = nomeado(new QLineEdit(pai), nome);
        t->setMaxLength(10);
        t->setMaximumWidth(90);
        TfrmFormBasico::declaraEnterProprio(t);
        return t;
    };
    txtCodObra = codigo(gbCodigos, "txtCodObra");
    btnBuscaObra = ferramenta(gbCodigos, "btnBuscaObra", QStringLiteral("Valida Obra"), QStyle::SP_DialogApplyButton);
    btnLocalizaObra =
        ferramenta(gbCodigos, "btnLocalizaObra", QStringLiteral("Busca Obra"), QStyle::SP_FileDialogContentsView);
    lblNmObra = nomeado(new QLabel(gbCodigos), "lblNmObra");
    txtCodPoutPorrit = codigo(gbCodigos, "txtCodPoutPorrit");
    btnBuscaPoutPorrit =
        ferramenta(gbCodigos, "btnBuscaPoutPorrit", QStringLiteral("Valida Pout-Porrit"), QStyle::SP_DialogApplyButton);
    btnLocalizaPoutPorrit = ferramenta(gbCodigos, "btnLocalizaPoutPorrit", QStringLiteral("Busca Pout-Porrit"),
                                       QStyle::SP_FileDialogContentsView);
    lblNmPoutPorrit = nomeado(new QLabel(gbCodigos), "lblNmPoutPorrit");
    for (QLabel* l : {lblNmObra, lblNmPoutPorrit}) {
        l->setMinimumWidth(200);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    connect(txtCodObra, &QLineEdit::returnPressed, this, [this] {
        protegido([this] {
            const QString t = txtCodObra->text().trimmed();
            if (!t.isEmpty() && t != u"0")
                btnBuscaObraClick();
            else
                btnLocalizaObraClick();
        });
    });
    connect(txtCodPoutPorrit, &QLineEdit::returnPressed, this, [this] {
        protegido([this] {
            const QString t = txtCodPoutPorrit->text().trimmed();
            if (!t.isEmpty() && t != u"0")
                btnBuscaPoutPorritClick();
            else
                btnLocalizaPoutPorritClick();
        });
    });
    conectaProtegido(btnBuscaObra, &QToolButton::clicked, this, &TfrmDadosFonograma::btnBuscaObraClick);
    conectaProtegido(btnLocalizaObra, &QToolButton::clicked, this, &TfrmDadosFonograma::btnLocalizaObraClick);
    conectaProtegido(btnBuscaPoutPorrit, &QToolButton::clicked, this, &TfrmDadosFonograma::btnBuscaPoutPorritClick);
    conectaProtegido(btnLocalizaPoutPorrit, &QToolButton::clicked, this,
                     &TfrmDadosFonograma::btnLocalizaPoutPorritClick);

    txtCodGRA = nomeado(new QLineEdit(gbCodigos), "txtCodGRA");
    // The export writes eight digits.
    txtCodGRA->setValidator(new ValidadorDigitos(8, txtCodGRA));
    txtCodISRC = nomeado(new QLineEdit(gbCodigos), "txtCodISRC");
    // The mask only shows the separators; the stored code has none.
    txtCodISRC->setInputMask(mascaraIsrc);
    txtCodISRC->setMinimumWidth(txtCodISRC->fontMetrics().horizontalAdvance(QStringLiteral("BR-ABC-26-00000")) + 20);
    txtNumCatalogo = nomeado(new TEditMaiusculo(20, gbCodigos), "txtNumCatalogo");
    txtDatEmissaoGRA = nomeado(new TDateEditGMA(gbCodigos), "txtDatEmissaoGRA");
    // The program sets it when a phonogram starts; the by-period report selects on it.
    txtDatEmissaoGRA->setReadOnly(true);
    txtDatEmissaoGRA->setFocusPolicy(Qt::NoFocus);
    cbxAgregadora =
        combo(gbCodigos, "cbxAgregadora", QStringLiteral("cod_agregadora"), QStringLiteral("nom_agregadora"));
    if (QLineEdit* texto = cbxAgregadora->lineEdit())
        connect(texto, &QLineEdit::textEdited, texto, [texto](const QString& t) {
            const int p = texto->cursorPosition();
            texto->setText(t.toUpper());
            texto->setCursorPosition(p);
        });
    connect(cbxAgregadora, &QComboBox::activated, this, [this] { protegido([this] { cbxAgregadoraClick(); }); });
    cbxAgregadora->installEventFilter(this);
    lblNacionalidade = nomeado(new QLabel(QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro"), gbCodigos),
                               "lblNacionalidade");
    lblNacionalidade->setStyleSheet(QStringLiteral("color: #0000a0;"));

    auto* gradeCodigos = new QGridLayout(gbCodigos);
    auto* linhaObra = new QHBoxLayout;
    linhaObra->addWidget(txtCodObra);
    linhaObra->addWidget(btnBuscaObra);
    linhaObra->addWidget(btnLocalizaObra);
    linhaObra->addWidget(lblNmObra, 1);
    auto* linhaPout = new QHBoxLayout;
    linhaPout->addWidget(txtCodPoutPorrit);
    linhaPout->addWidget(btnBuscaPoutPorrit);
    linhaPout->addWidget(btnLocalizaPoutPorrit);
    linhaPout->addWidget(lblNmPoutPorrit, 1);
    auto* rotObra = new QLabel(QStringLiteral("Obra"), gbCodigos);
    rotObra->setBuddy(txtCodObra);
    auto* rotPout = new QLabel(QStringLiteral("Pout-Pourrit"), gbCodigos);
    rotPout->setBuddy(txtCodPoutPorrit);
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
    for (int i = 0; i < 4; ++i)
        gradeCodigos->setColumnStretch(i, 1);

    // Recording kind
    gbGravacao = nomeado(new QGroupBox(c), "gbGravacao");
    rdbGravPropria = nomeado(new QRadioButton(QStringLiteral("Gravação Própria"), gbGravacao), "rdbGravPropria");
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
    connect(rdbGravTerceiros, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            protegido([this] { rdbGravPropriaClick(); });
    });
    connect(ckbISRC, &QCheckBox::toggled, this, [this] { protegido([this] { ckbISRCClick(); }); });

    // Phonogram data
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
    cbxUsaIAG = nomeado(new QComboBox(d), "cbxUsaIAG");
    cbxUsaIAG->addItems({QStringLiteral("NÃO"), QStringLiteral("PARCIAL"), QStringLiteral("TOTAL")});
    connect(cbxClassificacao, &QComboBox::currentTextChanged, this,
            [this] { protegido([this] { cbxClassificacaoChange(); }); });
    connect(cbxArranjos, &QComboBox::currentTextChanged, this, [this] { protegido([this] { cbxArranjosChange(); }); });
    connect(cbxUsaIAG, &QComboBox::currentIndexChanged, this, [this] { protegido([this] { cbxUsaIAGChange(); }); });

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
    connect(ckbEstrangeiro, &QCheckBox::toggled, this, [this] { protegido([this] { rdbGravPropriaClick(); }); });
    connect(ckbPublicacaoSimultanea, &QCheckBox::toggled, this, [this] { ckbPublicacaoSimultaneaClick(); });
    auto* gradeInterna = new QGridLayout(interno);
    campo(gradeInterna, 0, 0, QStringLiteral("Grav. Original *"), txtDtGravacaoOriginal);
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

    auto* gradeDados = new QGridLayout(d);
    campo(gradeDados, 0, 0, QStringLiteral("Gênero *"), cbxGenero);
    campo(gradeDados, 0, 1, QStringLiteral("Classificação *"), cbxClassificacao);
    campo(gradeDados, 0, 2, QStringLiteral("País Origem:"), cbxPaisOrigem);
    campo(gradeDados, 0, 3, QStringLiteral("País Publicação:"), cbxPaisPublicacao);
    campo(gradeDados, 2, 0, QStringLiteral("Tipo Mídia *"), cbxTipoMidia);
    campo(gradeDados, 2, 1, QStringLiteral("Arranjo *"), cbxArranjos);
    campo(gradeDados, 2, 2, QStringLiteral("Complemento *"), edtComplemento);
    campo(gradeDados, 2, 3, QStringLiteral("Pacote *"), cbxPacotes);
    auto* colunaIag = new QVBoxLayout;
    auto* rotIag = new QLabel(QStringLiteral("Usa IAG *"), d);
    rotIag->setBuddy(cbxUsaIAG);
    colunaIag->addWidget(rotIag);
    colunaIag->addWidget(cbxUsaIAG);
    colunaIag->addStretch();
    gradeDados->addLayout(colunaIag, 4, 0, 2, 1);
    gradeDados->addWidget(interno, 4, 1, 2, 3);
    for (int i = 0; i < 4; ++i)
        gradeDados->setColumnStretch(i, 1);

    // Observation, reception, collectives
    gbObs = nomeado(new QGroupBox(QStringLiteral("Observação"), c), "gbObs");
    txtObs = nomeado(new TEditMaiusculo(255, gbObs), "txtObs");
    auto* linhaObs = new QVBoxLayout(gbObs);
    linhaObs->addWidget(txtObs);
    linhaObs->addStretch();
    gbRecebimento = nomeado(new QGroupBox(QStringLiteral("Recebimento"), c), "gbRecebimento");
    // It holds no input of its own; kept for the states it takes part in.
    gbRecebimento->hide();

    m_coletivos = new TModeloLinhas(this);
    m_coletivos->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")}});
    dbgColetivo = criaGradeLeitura(c, QStringLiteral("dbgColetivo"), m_coletivos);
    dbgColetivo->setMinimumHeight(alturaParaLinhas(dbgColetivo, 3));
    dbgColetivo->setMaximumHeight(alturaParaLinhas(dbgColetivo, 4));
    auto* colunaColetivo = new QVBoxLayout;
    auto* rotColetivo = new QLabel(QStringLiteral("Coletivo"), c);
    rotColetivo->setBuddy(dbgColetivo);
    colunaColetivo->addWidget(rotColetivo);
    colunaColetivo->addWidget(dbgColetivo);

    auto* topo = new QHBoxLayout;
    topo->addWidget(gbCodigos, 1);
    topo->addWidget(gbGravacao);
    auto* base = new QHBoxLayout;
    base->addWidget(gbObs, 1);
    base->addLayout(colunaColetivo, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addLayout(topo);
    layout->addWidget(gbDadosFono);
    layout->addLayout(base);
    layout->addStretch();
}

void TfrmDadosFonograma::CarregaCombos()
{
    cbxGenero->setDataSet(m_dm.MostraGenero());
    cbxClassificacao->setDataSet(m_dm.MostraClassificacao(false));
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
    m_dm.fCodKemoMusico = fCodKemoMusico;
    m_registro = m_dm.Le(iId_Fonograma);
    if (iId_Fonograma != 0) {
        // A list read before another window deleted it.
        if (!m_registro.existe)
            Dialogs::warning(captionAtencao(), RegistroExcluido::mensagem());
        m_operacao = QStringLiteral("P");
        ControleBT(m_operacao);
        CarregaDados();
    } else {
        actIncluirExecute();
    }
}

void TfrmDadosFonograma::reabreColetivo()
{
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
    const auto codigoOuVazio = [](int id) { return id == 0 ? QString() : QString::number(id); };
    const auto numeroOuVazio = [](const std::optional<int>& n) { return n ? QString::number(*n) : QString(); };
    reabreColetivo();
    ValidadorDigitos::carrega(txtCodGRA, d.codGra.trimmed());
    txtNumCatalogo->carrega(d.numCatalogo.trimmed());
    ckbInstrumental->setChecked(d.instrumental);
    ckbPublicacaoSimultanea->setChecked(d.publicacaoSimultanea);
    ValidadorDigitos::carrega(txtTmpDuracaoMin, numeroOuVazio(d.minutos));
    ValidadorDigitos::carrega(txtTmpDuracaoSeg, numeroOuVazio(d.segundos));
    txtDtGravacaoOriginal->setData(d.gravacao);
    txtDtLancamento->setData(d.lancamento);
    txtObs->carrega(d.obs.trimmed());
    txtCodObra->setText(codigoOuVazio(d.idObra));
    txtCodPoutPorrit->setText(codigoOuVazio(d.idPoutPorrit));
    const QString iag = d.tipIag.trimmed().toUpper();
    {
        const QSignalBlocker bloqueio(cbxUsaIAG);
        // Anything else selects nothing: the save then asks for it.
        cbxUsaIAG->setCurrentIndex(iag == u"N" ? 0 : iag == u"P" ? 1 : iag == u"T" ? 2 : -1);
    }
    cbxUsaIAGChange();

    {
        // The recording rule runs once, after all three are set.
        const QSignalBlocker b1(rdbGravPropria), b2(rdbGravTerceiros), b3(ckbEstrangeiro);
        if (iId_Fonograma < 1) {
            rdbGravPropria->setChecked(true);
            ckbEstrangeiro->setChecked(false);
        } else {
            (d.gravacaoPropria ? rdbGravPropria : rdbGravTerceiros)->setChecked(true);
            ckbEstrangeiro->setChecked(!d.nacional);
        }
    }
    rdbGravPropriaClick();

    // An id of 0 is no choice (a save stores none as NULL).
    const auto escolhe = [](TDblComboBoxText* c, int chave) {
        if (chave == 0)
            limpaCombo(c);
        else
            c->setChave(chave);
    };
    escolhe(cbxAgregadora, d.codAgregadora);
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
            const int i = cbxClassificacao->localiza(classificacao);
            if (i >= 0)
                cbxClassificacao->setCurrentIndex(i);
            else
                cbxClassificacao->setEditText(classificacao);
        }
        cbxClassificacaoChange();
    }
    escolhe(cbxPaisPublicacao, d.idPaisPublicacao);
    escolhe(cbxPaisOrigem, d.idPaisOrigem);
    escolhe(cbxPacotes, d.idPacote);

    if (d.codArranjo == 0) {
        limpaCombo(cbxArranjos);
        edtComplemento->clear();
        edtComplemento->setEnabled(false);
    } else {
        escolhe(cbxArranjos, d.codArranjo);
    }
    const auto arranjo = m_dm.ArranjoPorNome(cbxArranjos->currentText());
    if (arranjo && arranjo->indComplemento.trimmed().toUpper() == u"S")
        edtComplemento->carrega(d.complementoArranjo.trimmed());
    else
        edtComplemento->clear();

    lblNmObra->setText(txtCodObra->text().isEmpty() ? QString() : m_dm.PegaTituloObra(txtCodObra->text()));
    lblNmPoutPorrit->setText(txtCodPoutPorrit->text().isEmpty() ? QString()
                                                                : m_dm.PegaTituloPoutPorrit(txtCodPoutPorrit->text()));
    ckbPublicacaoSimultaneaClick();
    // After the recording rules, which may have emptied the box.
    txtCodISRC->setText(g.codIsrc.trimmed());
    txtCodISRC->setEnabled(false);
    txtDatEmissaoGRA->setData(d.emissao);
}

void TfrmDadosFonograma::ControleBT(const QString& oper)
{
    const QString o = oper.toUpper();
    const QList<QWidget*> grupos{gbCodigos, gbDadosFono, gbObs, gbRecebimento, dbgColetivo};
    const auto grupo = [&grupos](bool ativo) {
        for (QWidget* g : grupos)
            g->setEnabled(ativo);
    };
    const auto edicao = [this](bool editando) {
        actSalvar->setEnabled(editando);
        actCancelar->setEnabled(editando);
        actAlterar->setEnabled(!editando);
        actExcluir->setEnabled(!editando);
        actFechar->setEnabled(!editando);
        actIncluir->setEnabled(!editando);
    };
    if (o == u"I" || o == u"A") {
        btnColetivo->setEnabled(true);
        gbGravacao->setEnabled(true);
        rdbGravPropria->setEnabled(o == u"I");
        rdbGravTerceiros->setEnabled(o == u"I");
        ckbISRC->setEnabled(false);
        grupo(true);
        btnTitularesConexo->setEnabled(true);
        edicao(true);
    } else if (o == u"E") {
        edicao(true);
    } else if (o == u"P") {
        gbGravacao->setEnabled(false);
        ckbISRC->setEnabled(false);
        grupo(false);
        actSalvar->setEnabled(false);
        actCancelar->setEnabled(false);
        m_registro = m_dm.Le(iId_Fonograma);
        CarregaDados();
        if (m_registro.incluido) {
            actAlterar->setEnabled(true);
            actExcluir->setEnabled(true);
        } else if (!m_registro.existe) {
            actAlterar->setEnabled(false);
            actExcluir->setEnabled(false);
        }
        actFechar->setEnabled(true);
        actIncluir->setEnabled(false);
        semFonograma();
    } else if (o == u"V") {
        gbGravacao->setEnabled(false);
        ckbISRC->setEnabled(false);
        grupo(false);
        actSalvar->setEnabled(false);
        actCancelar->setEnabled(false);
        actAlterar->setEnabled(false);
        actExcluir->setEnabled(false);
        actFechar->setEnabled(true);
        actIncluir->setEnabled(true);
        semFonograma();
    }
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
    QString t = txtCodISRC->text();
    t.remove(u'-');
    t.remove(u'_');
    return t.trimmed().toUpper();
}

EntradaFonograma TfrmDadosFonograma::entrada() const
{
    EntradaFonograma e;
    e.operacao = m_operacao;
    e.idFonograma = iId_Fonograma;
    e.gravacaoPropria = rdbGravPropria->isChecked();
    e.gerarIsrc = ckbISRC->isChecked();
    e.codIsrc = isrcDigitado();
    e.agregadora = cbxAgregadora->currentText();
    e.codObra = txtCodObra->text();
    e.codPoutPorrit = txtCodPoutPorrit->text();
    e.codGra = txtCodGRA->text();
    e.numCatalogo = txtNumCatalogo->text();
    e.emissao = txtDatEmissaoGRA->text();
    e.gravacao = txtDtGravacaoOriginal->text();
    e.lancamento = txtDtLancamento->text();
    e.minutos = txtTmpDuracaoMin->text();
    e.segundos = txtTmpDuracaoSeg->text();
    e.genero = cbxGenero->currentText();
    e.classificacao = cbxClassificacao->currentText();
    e.arranjo = cbxArranjos->currentText();
    e.complemento = edtComplemento->text();
    e.pacote = cbxPacotes->currentText();
    e.tipoMidia = cbxTipoMidia->currentText();
    e.paisOrigem = cbxPaisOrigem->currentText();
    e.paisPublicacao = cbxPaisPublicacao->currentText();
    e.usaIag = cbxUsaIAG->currentIndex();
    e.estrangeiro = ckbEstrangeiro->isChecked();
    e.instrumental = ckbInstrumental->isChecked();
    e.publicacaoSimultanea = ckbPublicacaoSimultanea->isChecked();
    e.obs = txtObs->text();
    return e;
}

void TfrmDadosFonograma::limpaDesabilita(QWidget* controle)
{
    if (auto* c = qobject_cast<QComboBox*>(controle))
        limpaCombo(c);
    else if (auto* t = qobject_cast<QLineEdit*>(controle))
        t->clear();
    controle->setEnabled(false);
}

// --- Control rules

void TfrmDadosFonograma::rdbGravPropriaClick()
{
    if (rdbGravTerceiros->isChecked()) {
        ckbISRC->setEnabled(true);
        ckbISRC->setChecked(false);
        txtCodISRC->setEnabled(true);
        return;
    }
    if (iId_Fonograma == 0) {
        txtCodISRC->clear();
        limpaCombo(cbxAgregadora);
        lblNacionalidade->clear();
    }
    ckbISRC->setEnabled(false);
    ckbISRC->setChecked(true);
    txtCodISRC->setEnabled(false);
}

void TfrmDadosFonograma::ckbISRCClick()
{
    if (ckbISRC->isChecked()) {
        txtCodISRC->setEnabled(false);
        txtCodISRC->clear();
    } else {
        txtCodISRC->setEnabled(true);
    }
}

void TfrmDadosFonograma::ckbPublicacaoSimultaneaClick()
{
    Label12->setText(ckbPublicacaoSimultanea->isChecked() ? QStringLiteral("Publicação *")
                                                          : QStringLiteral("Lançamento *"));
}

void TfrmDadosFonograma::cbxClassificacaoChange()
{
    const auto classificacao = m_dm.ClassificacaoPorNome(cbxClassificacao->currentText().trimmed());
    if (!classificacao) {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
        limpaDesabilita(cbxPacotes);
        return;
    }
    if (classificacao->indTrilha.trimmed().toUpper() == u"S") {
        if (!cbxArranjos->isEnabled()) {
            cbxArranjos->setEnabled(true);
            const QSignalBlocker bloqueio(cbxArranjos);
            cbxArranjos->setDataSet(m_dm.MostraArranjos());
        }
    } else {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
    }
    if (classificacao->id == 543) {
        if (!cbxPacotes->isEnabled()) {
            cbxPacotes->setEnabled(true);
            const QSignalBlocker bloqueio(cbxPacotes);
            cbxPacotes->setDataSet(m_dm.MostraPacotes());
        }
    } else {
        limpaDesabilita(cbxPacotes);
    }
}

void TfrmDadosFonograma::cbxArranjosChange()
{
    const auto arranjo = m_dm.ArranjoPorNome(cbxArranjos->currentText());
    if (arranjo && arranjo->indComplemento.trimmed().toUpper() == u"S")
        edtComplemento->setEnabled(true);
    else
        limpaDesabilita(edtComplemento);
}

void TfrmDadosFonograma::cbxUsaIAGChange()
{
    btnDadosIAG->setEnabled(cbxUsaIAG->currentIndex() > 0 || m_dm.possuiDadosIAG(iId_Fonograma));
}

void TfrmDadosFonograma::cbxAgregadoraClick()
{
    lblNacionalidade->clear();
    const QString nome = cbxAgregadora->currentText().trimmed();
    if (nome.isEmpty())
        return;
    const auto agregadora = m_dm.AgregadoraPorNome(nome);
    if (!agregadora)
        return;
    lblNacionalidade->setText(agregadora->nacionalidade == u"AMBOS"
                                  ? QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro")
                                  : QStringLiteral("ISRC para Fonograma ") + agregadora->nacionalidade);
}

bool TfrmDadosFonograma::eventFilter(QObject* alvo, QEvent* event)
{
    if (alvo == cbxAgregadora && event->type() == QEvent::FocusOut)
        protegido([this] { cbxAgregadoraClick(); });
    if ((alvo == cbxArranjos || alvo == cbxPacotes) && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Delete) {
            auto* c = static_cast<QComboBox*>(alvo);
            c->setCurrentIndex(-1);
            return true;
        }
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Return && tecla != Qt::Key_Enter &&
            tecla != Qt::Key_Down && tecla != Qt::Key_Up && tecla != Qt::Key_F4)
            return true;
    }
    return TfrmFormBasico::eventFilter(alvo, event);
}

// --- Codes of the work and the medley

void TfrmDadosFonograma::confereCodigo(QLineEdit* codigo, QLabel* nome, QLineEdit* outroCodigo,
                                       QLabel* outroNome, const QString& vazio, const QString& ausente,
                                       const std::function<std::optional<QString>(int)>& nomeDe)
{
    if (codigo->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), vazio);
        codigo->setFocus();
        return;
    }
    const std::optional<int> id = codigoDecimal(codigo->text());
    if (!id) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        codigo->setFocus();
        return;
    }
    const std::optional<QString> encontrado = nomeDe(*id);
    if (!encontrado) {
        Dialogs::warning(captionAtencao(), ausente);
        codigo->clear();
        nome->clear();
        codigo->setFocus();
        return;
    }
    nome->setText(*encontrado);
    // A phonogram comes from a work or from a medley, never both.
    outroCodigo->clear();
    outroNome->clear();
}

void TfrmDadosFonograma::btnBuscaObraClick()
{
    confereCodigo(txtCodObra, lblNmObra, txtCodPoutPorrit, lblNmPoutPorrit, QStringLiteral("Digite o código da obra!"),
                  QStringLiteral("Obra não encontrada!"), [this](int id) { return m_dm.TituloObra(id); });
}

void TfrmDadosFonograma::btnLocalizaObraClick()
{
    const int id = escolheObra ? escolheObra(this) : 0;
    if (id == 0) {
        txtCodObra->clear();
        lblNmObra->clear();
        return;
    }
    txtCodObra->setText(QString::number(id));
    btnBuscaObraClick();
}

void TfrmDadosFonograma::btnBuscaPoutPorritClick()
{
    confereCodigo(txtCodPoutPorrit, lblNmPoutPorrit, txtCodObra, lblNmObra,
                  QStringLiteral("Digite o código do Pout-Pourrit!"), QStringLiteral("Pout Pourrit não encontrado!"),
                  [this](int id) { return m_dm.NomePoutPorrit(id); });
}

void TfrmDadosFonograma::btnLocalizaPoutPorritClick()
{
    const int id = escolhePoutPorrit ? escolhePoutPorrit(this) : 0;
    if (id == 0) {
        txtCodPoutPorrit->clear();
        lblNmPoutPorrit->clear();
        return;
    }
    txtCodPoutPorrit->setText(QString::number(id));
    btnBuscaPoutPorritClick();
}

// --- The six actions

void TfrmDadosFonograma::actIncluirExecute()
{
    lblNacionalidade->clear();
    iId_Fonograma = 0;
    m_registro = m_dm.Le(0);
    CarregaDados();
    cbxUsaIAG->setCurrentIndex(0);

    m_operacao = QStringLiteral("I");
    ControleBT(m_operacao);
    txtDatEmissaoGRA->setData(Clock::today());
    for (TDblComboBoxText* pais : {cbxPaisOrigem, cbxPaisPublicacao}) {
        const int i = pais->findText(QStringLiteral("BRASIL"));
        if (i >= 0)
            pais->setCurrentIndex(i);
    }
    // The temporary identity, with the chosen phonogram's holders when asked.
    iId_Fonograma = m_edicao.Novo(iId_Fono_CopiaConexo);
    m_registro = m_dm.Le(iId_Fonograma);
    reabreColetivo();
    for (QWidget* w : std::initializer_list<QWidget*>{cbxPacotes, cbxArranjos, edtComplemento})
        w->setEnabled(false);
    txtCodObra->setFocus();
}

void TfrmDadosFonograma::actAlterarExecute()
{
    if (!m_edicao.Altera(iId_Fonograma)) {
        m_operacao = QStringLiteral("P");
        ControleBT(m_operacao);
        return;
    }
    m_operacao = QStringLiteral("A");
    ControleBT(m_operacao);
    const auto classificacao = m_dm.ClassificacaoPorNome(cbxClassificacao->currentText().trimmed());
    if (!classificacao) {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
        limpaDesabilita(cbxPacotes);
        return;
    }
    if (classificacao->indTrilha.trimmed().toUpper() == u"S") {
        cbxArranjos->setEnabled(true);
        cbxArranjosChange();
    } else {
        limpaDesabilita(cbxArranjos);
        limpaDesabilita(edtComplemento);
    }
    if (classificacao->id == 543)
        cbxPacotes->setEnabled(true);
    else
        limpaDesabilita(cbxPacotes);
}

void TfrmDadosFonograma::actSalvarExecute()
{
    if (m_operacao == u"E") {
        if (!m_edicao.Exclui(iId_Fonograma))
            return;
    } else if (m_operacao == u"I" || m_operacao == u"A") {
        const EdicaoFonograma::Gravacao g =
            m_edicao.Salva(entrada(), [this] { protegido([this] { btnColetivoClick(); }); });
        if (g.excluido) {
            m_operacao = QStringLiteral("P");
            ControleBT(m_operacao);
            return;
        }
        if (!g.ok) {
            p_bDbErro = true;
            if (!g.foco.isEmpty())
                if (auto* w = findChild<QWidget*>(g.foco))
                    w->setFocus();
            return;
        }
        p_bDbErro = false;
        iId_Fonograma = g.idFonograma;
    } else {
        return;
    }
    m_operacao = QStringLiteral("P");
    ControleBT(m_operacao);
}

void TfrmDadosFonograma::actCancelarExecute()
{
    // A restore the database refused has said what stays as it is; the user
    // is let out all the same.
    if ((m_operacao == u"I" || m_operacao == u"A") && !m_edicao.Cancela(iId_Fonograma))
        m_edicao.Abandona();
    if (iId_Fonograma < 0)
        iId_Fonograma = 0;
    m_operacao = QStringLiteral("P");
    ControleBT(m_operacao);
    cbxAgregadoraClick();
}

void TfrmDadosFonograma::actExcluirExecute()
{
    m_operacao = QStringLiteral("E");
    ControleBT(m_operacao);
}

void TfrmDadosFonograma::actFecharExecute()
{
    close();
}

bool TfrmDadosFonograma::podeFechar()
{
    if (!actSalvar->isEnabled())
        return true;
    Dialogs::error(windowTitle(), QStringLiteral("Salve ou cancele a edição do Fonograma antes de fechar essa tela."));
    return false;
}

void TfrmDadosFonograma::descartaEdicao()
{
    if (m_operacao != u"I" && m_operacao != u"A")
        return;
    if (!TDmCnxMain::exists())
        return;
    m_operacao = QStringLiteral("P");
    try {
        m_edicao.Cancela(iId_Fonograma);
    } catch (const std::exception&) {
    }
    actSalvar->setEnabled(false);
    actCancelar->setEnabled(false);
}

// --- Sub-windows

void TfrmDadosFonograma::btnTitularesConexoClick()
{
    if (m_operacao == u"I" && rdbGravPropria->isEnabled()) {
        if (!Dialogs::ask(captionAtencao(), QStringLiteral("Não será mais permitido alterar os campos:\rGravação "
                                                           "Própria,\rGravação de Terceiros e\rGerar ISRC. Deseja "
                                                           "continuar ?")))
            return;
        rdbGravPropria->setEnabled(false);
        rdbGravTerceiros->setEnabled(false);
        ckbISRC->setEnabled(false);
        if (rdbGravPropria->isChecked() && iId_Fono_CopiaConexo == 0)
            m_edicao.InserePF(iId_Fonograma, ckbEstrangeiro->isChecked());
    }
    AberturaTitulares a;
    a.idFonograma = iId_Fonograma;
    a.gravPropria = rdbGravPropria->isChecked();
    m_registro = m_dm.Le(iId_Fonograma);
    a.codIsrc = m_registro.codIsrc;
    a.estrangeiro = ckbEstrangeiro->isChecked();
    a.publicacaoSimultanea = ckbPublicacaoSimultanea->isChecked();
    a.geraIsrc = ckbISRC->isChecked();
    a.dataGravacao = txtDtGravacaoOriginal->text();
    a.codKemoMusico = fCodKemoMusico;
    if (const auto pais = m_dm.PaisPorNome(cbxPaisOrigem->currentText()))
        a.idPaisOrigem = pais->id;
    a.operacao = m_operacao == u"I" || m_operacao == u"A" ? m_operacao : QStringLiteral("V");
    if (abreTitulares)
        abreTitulares(this, a);
}

void TfrmDadosFonograma::btnColetivoClick()
{
    const QString oper = m_operacao == u"I" || m_operacao == u"A" ? m_operacao : QStringLiteral("V");
    if (abreColetivo)
        abreColetivo(this, iId_Fonograma, oper);
    reabreColetivo();
}

void TfrmDadosFonograma::btnDadosIAGClick()
{
    const QString oper = m_operacao == u"I" || m_operacao == u"A" ? m_operacao : QStringLiteral("V");
    if (abreDadosIAG)
        abreDadosIAG(this, iId_Fonograma, oper);
    cbxUsaIAGChange();
}
