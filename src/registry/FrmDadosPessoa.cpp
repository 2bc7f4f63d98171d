/*
 * Edits one person, either natural or legal, together with that person's holder data, in a window
 * run by the IAEC frame whose callbacks are wired in the constructor. Opened with id 0, it clicks
 * "new", which inserts a placeholder person and holder at once; opened with an id, it clicks
 * "alter" and loads the record. m_grava is false only while such a placeholder is unsaved, and
 * cancelling, closing or destroying the window then deletes it. Sub-windows for pseudonyms,
 * addresses, phones and contacts come from factories registered per detail; their buttons work
 * only while editing and only when a factory exists.
 */
#include "registry/FrmDadosPessoa.h"

#include "core/AvisoGravacao.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/DmCnxMain.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "registry/ValidacaoPessoa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The codes follow the order of the cbxEstadoCivil items, so a combo index maps to a code and
// back; index 0 is the blank item with an empty code.
const QStringList codigosEstadoCivil = {QString(),
                                        QStringLiteral("CA"),
                                        QStringLiteral("DE"),
                                        QStringLiteral("DI"),
                                        QStringLiteral("SE"),
                                        QStringLiteral("SO"),
                                        QStringLiteral("VI")};
constexpr int tamanhoObservacao = 255;

// A function-local static, so the registry exists on first use however early registraDetalhe is
// called; it is shared by every window.
QHash<TfrmDadosPessoa::Detalhe, TfrmDadosPessoa::FabricaDetalhe>& fabricasDetalhe()
{
    static QHash<TfrmDadosPessoa::Detalhe, TfrmDadosPessoa::FabricaDetalhe> fabricas;
    return fabricas;
}

// The masks' separators are not part of the stored document.
QString semSeparadores(const QString& texto)
{
    QString resultado;
    // "123.456.789-01" gives "12345678901"; the mask's blank fill characters are dropped as well.
    for (const QChar c : texto) {
        if (c.isLetterOrNumber())
            resultado += c;
    }
    return resultado;
}

// A dynamic property on the notes box that holds the length of the notes last loaded, read back by
// the textChanged handler.
const char* const propriedadeLimite = "tuvraLimite";

// Notes: letters a to z typed turn upper case, at most 255 characters (or the
// length of the stored notes, when longer); Enter breaks the line.
void limitaObservacao(QPlainTextEdit* caixa)
{
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa] {
        const QString texto = caixa->toPlainText();
        // The limit is the larger of 255 and the loaded length: loaded notes of 300 characters may
        // keep 300, and anything typed past that is cut. Only ASCII a to z are raised, so accented
        // letters stay as typed.
        QString ajustado = texto.left(std::max(tamanhoObservacao, caixa->property(propriedadeLimite).toInt()));
        for (QChar& c : ajustado) {
            if (c >= u'a' && c <= u'z')
                c = c.toUpper();
        }
        // When nothing changed, the text, cursor and undo history are left alone.
        if (ajustado == texto)
            return;
        QTextCursor cursor = caixa->textCursor();
        // The cursor is clamped because the cut text may be shorter than its old position.
        const int posicao = std::min(cursor.position(), int(ajustado.size()));
        // Blocking signals keeps setPlainText from firing this handler again.
        const QSignalBlocker bloqueio(caixa);
        caixa->setPlainText(ajustado);
        cursor = caixa->textCursor();
        cursor.setPosition(posicao);
        caixa->setTextCursor(cursor);
    });
}

// Stored notes are shown as they are: the limits apply to what the user types.
void carregaObservacao(QPlainTextEdit* caixa, const QString& texto)
{
    // The limit is stored before the text so that later typing keeps the whole stored length; the
    // blocker keeps the handler from cutting or raising the loaded notes.
    caixa->setProperty(propriedadeLimite, int(texto.size()));
    const QSignalBlocker bloqueio(caixa);
    caixa->setPlainText(texto);
}

} // namespace

using Formulario::campo;
using Formulario::nomeado;

void TfrmDadosPessoa::registraDetalhe(Detalhe detalhe, FabricaDetalhe fabrica)
{
    // A second registration for the same detail replaces the first factory.
    fabricasDetalhe().insert(detalhe, std::move(fabrica));
}

TfrmDadosPessoa::TfrmDadosPessoa(const Abertura& abertura, int iId, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_dm({}, abertura.codKemoMusico), m_idPessoa(iId),
      m_codKemoMusico(abertura.codKemoMusico)
{
    setupUi();
    // Societies are loaded before any data, so CarregaDados can select the stored society by its
    // id.
    cbxSociedade->setDataSet(m_dm.MostraSociedade());

    fraDadosPessoa->onFormInsere = [this] { return onFormInsere(); };
    fraDadosPessoa->onFormAltera = [this] { return onFormAltera(); };
    fraDadosPessoa->onFormLock = [this](Operacao operacao, bool habilita) { onFormLock(operacao, habilita); };
    fraDadosPessoa->onFormGrava = [this](Operacao operacao) { return onFormGrava(operacao); };
    fraDadosPessoa->onFormCancela = [this] { onFormCancela(); };
    fraDadosPessoa->onFormDeleta = [this] { onFormDeleta(); };
    // The window starts locked, with the detail buttons off and the natural-person panel showing;
    // aoMostrar then clicks "new" or "alter".
    onFormLock(Operacao::Nenhuma, false);
    habilitaDetalhes(false);
    mostraTipoPessoa(true);
}

TfrmDadosPessoa::~TfrmDadosPessoa()
{
    // Destroyed without a close (the program going away): the placeholder still goes.
    descartaNovo();
}

void TfrmDadosPessoa::setupUi()
{
    setObjectName(QStringLiteral("frmDadosPessoa"));
    setWindowTitle(QStringLiteral("Dados do Titular"));
    QWidget* c = corpo();

    fraDadosPessoa = nomeado(new TfraIAEC(c), "fraDadosPessoa");
    const struct
    {
        QPushButton** botao;
        const char* nome;
        QString texto;
        Detalhe detalhe;
    } detalhes[] = {
        {&btnPseudonimo, "btnPseudonimo", QStringLiteral("Pseudônimo"), Detalhe::Pseudonimo},
        {&btnEndereco, "btnEndereco", QStringLiteral("Endereço"), Detalhe::Endereco},
        {&btnTelefone, "btnTelefone", QStringLiteral("Telefone"), Detalhe::Telefone},
        {&btnContato, "btnContato", QStringLiteral("Contato"), Detalhe::Contato},
    };
    for (const auto& d : detalhes) {
        *d.botao = nomeado(new QPushButton(d.texto, c), d.nome);
        (*d.botao)->setFocusPolicy(Qt::NoFocus);
        // Each button captures its own detail by value, so all four share one handler.
        connect(*d.botao, &QPushButton::clicked, this,
                [this, detalhe = d.detalhe] { protegido([this, detalhe] { abreDetalhe(detalhe); }); });
    }

    stkPessoa = new QStackedWidget(c);
    stkPessoa->addWidget(criaPessoaFisica());
    stkPessoa->addWidget(criaPessoaJuridica());

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(Formulario::barra(fraDadosPessoa, {btnPseudonimo, btnEndereco, btnTelefone, btnContato}));
    layout->addWidget(Formulario::separador(c));
    layout->addWidget(criaDadosPrincipais());
    layout->addWidget(stkPessoa);
    layout->addWidget(criaTitular());
    layout->addWidget(criaRodape());
}

QWidget* TfrmDadosPessoa::criaDadosPrincipais()
{
    auto* caixa = new QWidget(corpo());
    pnlCodigo = Formulario::painelValor(caixa, "pnlCodigo");
    pnlCodigo->setAlignment(Qt::AlignCenter);
    txtNome = nomeado(new TEditMaiusculo(60, caixa), "txtNome");
    txtEmail = nomeado(new TEditMaiusculo(50, caixa), "txtEmail");
    txtCodKEMO = nomeado(new QLineEdit(caixa), "txtCodKEMO");
    // The KEMO code is shown only; onFormLock keeps it disabled in every mode.
    txtCodKEMO->setEnabled(false);
    rdbFisica = nomeado(new QRadioButton(QStringLiteral("Física"), caixa), "rdbFisica");
    rdbJuridica = nomeado(new QRadioButton(QStringLiteral("Jurídica"), caixa), "rdbJuridica");
    rdbFisica->setChecked(true);
    grpTipoPessoa = nomeado(Formulario::linhaDeControles(caixa, {rdbFisica, rdbJuridica}), "grpTipoPessoa");
    connect(rdbFisica, &QRadioButton::toggled, this, [this](bool fisica) { mostraTipoPessoa(fisica); });

    auto* grade = new QGridLayout(caixa);
    grade->setContentsMargins(0, 0, 0, 0);
    campo(grade, 0, 0, QStringLiteral("Código"), pnlCodigo);
    campo(grade, 0, 1, QStringLiteral("Nome *"), txtNome, 2);
    campo(grade, 0, 3, QStringLiteral("Cód. KEMO"), txtCodKEMO);
    campo(grade, 2, 0, QStringLiteral("Email Principal"), txtEmail, 2);
    campo(grade, 2, 2, QStringLiteral("Tipo de Pessoa"), grpTipoPessoa, 2);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(2, 1);
    return caixa;
}

QWidget* TfrmDadosPessoa::criaPessoaFisica()
{
    pnlPFisica = nomeado(new QGroupBox(QStringLiteral("Pessoa Física"), corpo()), "pnlPFisica");
    QWidget* p = pnlPFisica;
    txtCpf = nomeado(new QLineEdit(p), "txtCpf");
    // The blank is a space; semSeparadores strips the dots, dash and blanks before validation and
    // saving.
    txtCpf->setInputMask(QStringLiteral("000.000.000-00; "));
    txtDtNasc = nomeado(new TDateEditGMA(p), "txtDtNasc");
    rdbMasculino = nomeado(new QRadioButton(QStringLiteral("Masculino"), p), "rdbMasculino");
    rdbFeminino = nomeado(new QRadioButton(QStringLiteral("Feminino"), p), "rdbFeminino");
    QWidget* sexo = Formulario::linhaDeControles(p, {rdbMasculino, rdbFeminino});
    grpSexo = new QButtonGroup(sexo);
    grpSexo->addButton(rdbMasculino);
    grpSexo->addButton(rdbFeminino);
    cbxEstadoCivil = nomeado(new QComboBox(p), "cbxEstadoCivil");
    cbxEstadoCivil->addItems({QStringLiteral(" "), QStringLiteral("Casado"), QStringLiteral("Desquitado"),
                              QStringLiteral("Divorciado"), QStringLiteral("Separado"), QStringLiteral("Solteiro"),
                              QStringLiteral("Viúvo")});
    txtNacionalidade = nomeado(new TEditMaiusculo(20, p), "txtNacionalidade");
    txtRG = nomeado(new TEditMaiusculo(16, p), "txtRG");
    txtProfissao = nomeado(new TEditMaiusculo(15, p), "txtProfissao");
    txtOrgaoEmissor = nomeado(new TEditMaiusculo(10, p), "txtOrgaoEmissor");
    cbxTipoCpf = nomeado(new QComboBox(p), "cbxTipoCpf");
    cbxTipoCpf->addItems({QStringLiteral(" "), QStringLiteral("Próprio"), QStringLiteral("Filiação"),
                          QStringLiteral("Responsável"), QStringLiteral("Estrangeiro")});

    auto* grade = new QGridLayout(p);
    campo(grade, 0, 0, QStringLiteral("CPF"), txtCpf);
    campo(grade, 0, 1, QStringLiteral("Tipo CPF"), cbxTipoCpf);
    campo(grade, 0, 2, QStringLiteral("Nascimento"), txtDtNasc);
    campo(grade, 0, 3, QStringLiteral("Sexo"), sexo);
    campo(grade, 0, 4, QStringLiteral("Estado Civil"), cbxEstadoCivil);
    campo(grade, 2, 0, QStringLiteral("RG"), txtRG);
    campo(grade, 2, 1, QStringLiteral("Órgão Emissor"), txtOrgaoEmissor);
    campo(grade, 2, 2, QStringLiteral("Nacionalidade"), txtNacionalidade, 2);
    campo(grade, 2, 4, QStringLiteral("Profissão"), txtProfissao);
    return pnlPFisica;
}

QWidget* TfrmDadosPessoa::criaPessoaJuridica()
{
    pnlPJuridica = nomeado(new QGroupBox(QStringLiteral("Pessoa Jurídica"), corpo()), "pnlPJuridica");
    QWidget* p = pnlPJuridica;
    txtFantasia = nomeado(new TEditMaiusculo(60, p), "txtFantasia");
    txtCnpj = nomeado(new QLineEdit(p), "txtCnpj");
    // Twelve letters or digits, then two digits: the alphanumeric CNPJ fits too.
    txtCnpj->setInputMask(QStringLiteral(">nn.nnn.nnn/nnnn-00;_"));
    txtInscEstadual = nomeado(new TEditMaiusculo(18, p), "txtInscEstadual");
    txtInscMunicipal = nomeado(new TEditMaiusculo(18, p), "txtInscMunicipal");

    auto* grade = new QGridLayout(p);
    campo(grade, 0, 0, QStringLiteral("Nome Fantasia:"), txtFantasia, 3);
    campo(grade, 2, 0, QStringLiteral("CNPJ:"), txtCnpj);
    campo(grade, 2, 1, QStringLiteral("Insc. Estadual:"), txtInscEstadual);
    campo(grade, 2, 2, QStringLiteral("Insc. Municipal:"), txtInscMunicipal);
    grade->setRowStretch(4, 1);
    return pnlPJuridica;
}

QWidget* TfrmDadosPessoa::criaTitular()
{
    auto* caixa = new QWidget(corpo());

    auto* titular = new QGroupBox(QStringLiteral("Informações do Titular"), caixa);
    cbxSociedade = nomeado(new TDblComboBoxText(titular), "cbxSociedade");
    cbxSociedade->setCampoChave(QStringLiteral("id_sociedade"));
    cbxSociedade->setCampoDesc(QStringLiteral("sgl_sociedade"));
    cbxSociedade->setMinimumContentsLength(12);
    cbxSociedade->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtCodCAE = nomeado(new TEditMaiusculo(11, titular), "txtCodCAE");
    txtCodOMB = nomeado(new TEditMaiusculo(13, titular), "txtCodOMB");
    txtCodIPN = nomeado(new QLineEdit(titular), "txtCodIPN");
    // IPN is display only, filled from the holder record.
    txtCodIPN->setReadOnly(true);
    txtCodIPN->setEnabled(false);
    auto* gradeTitular = new QGridLayout(titular);
    campo(gradeTitular, 0, 0, QStringLiteral("Sociedade"), cbxSociedade);
    campo(gradeTitular, 0, 1, QStringLiteral("Cód. CAE/IPI"), txtCodCAE);
    campo(gradeTitular, 0, 2, QStringLiteral("Cód. OMB"), txtCodOMB);
    campo(gradeTitular, 0, 3, QStringLiteral("Cód. IPN"), txtCodIPN);

    auto* origem = new QGroupBox(QStringLiteral("Origem"), caixa);
    rdbNacional = nomeado(new QRadioButton(QStringLiteral("Nacional"), origem), "rdbNacional");
    rdbEstrangeira = nomeado(new QRadioButton(QStringLiteral("Estrangeira"), origem), "rdbEstrangeira");
    rdbNacional->setChecked(true);
    auto* layoutOrigem = new QVBoxLayout(origem);
    layoutOrigem->addWidget(rdbNacional);
    layoutOrigem->addWidget(rdbEstrangeira);

    auto* classificacao = new QGroupBox(QStringLiteral("Classificação"), caixa);
    const struct
    {
        QCheckBox** caixa;
        const char* nome;
        QString texto;
    } papeis[] = {
        {&ckbAutor, "ckbAutor", QStringLiteral("Autor")},
        {&ckbEditora, "ckbEditora", QStringLiteral("Editora")},
        {&ckbProdutorFono, "ckbProdutorFono", QStringLiteral("Produtor Fonográfico")},
        {&ckbInterprete, "ckbInterprete", QStringLiteral("Intérprete")},
        {&ckbMusico, "ckbMusico", QStringLiteral("Músico")},
    };
    auto* layoutPapeis = new QHBoxLayout(classificacao);
    for (const auto& p : papeis) {
        *p.caixa = nomeado(new QCheckBox(p.texto, classificacao), p.nome);
        layoutPapeis->addWidget(*p.caixa);
    }
    layoutPapeis->addStretch();

    auto* observacao = new QGroupBox(QStringLiteral("Observação"), caixa);
    txtObservacao = nomeado(new QPlainTextEdit(observacao), "txtObservacao");
    txtObservacao->setTabChangesFocus(true);
    // Three text lines tall plus room for the frame.
    txtObservacao->setFixedHeight(txtObservacao->fontMetrics().lineSpacing() * 3 + 12);
    limitaObservacao(txtObservacao);
    auto* layoutObservacao = new QVBoxLayout(observacao);
    layoutObservacao->addWidget(txtObservacao);

    auto* grade = new QGridLayout(caixa);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(titular, 0, 0);
    grade->addWidget(origem, 0, 1);
    grade->addWidget(classificacao, 1, 0, 1, 2);
    grade->addWidget(observacao, 2, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    return caixa;
}

// The stamps of the record, each a caption beside its value.
QWidget* TfrmDadosPessoa::criaRodape()
{
    auto* caixa = new QWidget(corpo());
    auto* layout = new QHBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        QLabel** painel;
        const char* nome;
        QString rotulo;
    } carimbos[] = {
        {&pnlCadastro, "pnlCadastro", QStringLiteral("Cadastrado em:")},
        {&pnlAtualizado, "pnlAtualizado", QStringLiteral("Atualizado em:")},
        {&pnlUsuario, "pnlUsuario", QStringLiteral("Por:")},
    };
    for (const auto& c : carimbos) {
        // Spacing goes before every stamp except the first.
        if (c.painel != &pnlCadastro)
            layout->addSpacing(12);
        *c.painel = Formulario::painelValor(caixa, c.nome);
        layout->addWidget(new QLabel(c.rotulo, caixa));
        layout->addWidget(*c.painel);
    }
    pnlUsuario->setMinimumWidth(160);
    layout->addStretch();
    return caixa;
}

void TfrmDadosPessoa::aoMostrar()
{
    if (m_idPessoa != 0) {
        // Going through the frame's buttons runs the same path as a user click, and the data loads
        // after that path has run.
        fraDadosPessoa->cmd_cad_altera->click();
        protegido([this] { CarregaDados(); });
    } else {
        fraDadosPessoa->cmd_cad_novo->click();
    }
}

void TfrmDadosPessoa::mostraTipoPessoa(bool fisica)
{
    // The cast gives both branches of the conditional one type.
    stkPessoa->setCurrentWidget(fisica ? static_cast<QWidget*>(pnlPFisica) : pnlPJuridica);
    // Leaving the natural-person panel clears the CPF type to no selection.
    if (!fisica)
        cbxTipoCpf->setCurrentIndex(-1);
}

void TfrmDadosPessoa::habilitaDetalhes(bool habilita)
{
    const struct
    {
        QPushButton* botao;
        Detalhe detalhe;
    } botoes[] = {{btnPseudonimo, Detalhe::Pseudonimo},
                  {btnEndereco, Detalhe::Endereco},
                  {btnTelefone, Detalhe::Telefone},
                  {btnContato, Detalhe::Contato}};
    for (const auto& b : botoes)
        b.botao->setEnabled(habilita && fabricasDetalhe().contains(b.detalhe));
}

void TfrmDadosPessoa::abreDetalhe(Detalhe detalhe)
{
    const auto fabrica = fabricasDetalhe().constFind(detalhe);
    if (fabrica == fabricasDetalhe().cend())
        return;
    Abertura abertura;
    abertura.janela = this;
    abertura.codKemoMusico = m_codKemoMusico;
    // The pseudonym window is keyed by the holder; the others are keyed by the person. A null
    // window from the factory means nothing opens.
    QMdiSubWindow* janela = (*fabrica)(abertura, detalhe == Detalhe::Pseudonimo ? m_idTitular : m_idPessoa);
    if (!janela)
        return;
    // Without an MDI area the sub-window is shown on its own.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}

void TfrmDadosPessoa::mostraErroBanco(const DatabaseError& erro)
{
    m_dbErro = true;
    avisaGravacaoRecusada(windowTitle(), erro);
}

bool TfrmDadosPessoa::onFormInsere()
{
    try {
        // The rows are inserted right away so that the detail sub-windows have ids to hang on; a
        // failure shows the error and refuses the insert.
        const TDmDadosPessoa::NovaPessoa nova = m_dm.IncluiPessoa();
        m_idPessoa = nova.idPessoa;
        m_idTitular = nova.idTitular;
    } catch (const DatabaseError& erro) {
        mostraErroBanco(erro);
        return false;
    }
    LimpaCampos();
    habilitaDetalhes(true);
    mostraTipoPessoa(true);
    txtNome->setFocus();
    // Marks the record as an unsaved placeholder, to be deleted on cancel or close.
    m_grava = false;
    return true;
}

bool TfrmDadosPessoa::onFormAltera()
{
    // The pseudonym window hangs its rows on the holder: a person from older
    // data that has none gets it before any sub-window can open.
    if (m_idPessoa != 0 && m_idTitular == 0) {
        try {
            m_idTitular = m_dm.GaranteTitular(m_idPessoa);
        } catch (const DatabaseError& erro) {
            mostraErroBanco(erro);
            return false;
        }
        pnlCodigo->setText(QString::number(m_idTitular));
    }
    habilitaDetalhes(true);
    // The producer's identity belongs to the parameters.
    if (m_idPessoa != 0 && m_dm.ProdutorDosParametros(m_idPessoa)) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtCpf, txtCnpj, txtNome, ckbProdutorFono, rdbFisica,
                                                          rdbJuridica, rdbNacional, rdbEstrangeira, txtCodKEMO})
            w->setEnabled(false);
    }
    // An existing record is no placeholder, so a later cancel reloads instead of deleting.
    m_grava = true;
    return true;
}

void TfrmDadosPessoa::onFormLock(Operacao, bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtNome,      txtEmail,        grpTipoPessoa,  rdbFisica,    rdbJuridica, txtObservacao, pnlPFisica,
             pnlPJuridica, rdbNacional,     rdbEstrangeira, cbxSociedade, txtCodCAE,   txtCodOMB,     ckbAutor,
             ckbEditora,   ckbProdutorFono, ckbInterprete,  ckbMusico,    txtCpf,      txtCnpj})
        w->setEnabled(habilita);
    // KEMO and IPN stay disabled even when the other fields unlock.
    txtCodKEMO->setEnabled(false);
    txtCodIPN->setEnabled(false);
}

void TfrmDadosPessoa::LimpaCampos()
{
    for (QLineEdit* caixa : std::initializer_list<QLineEdit*>{
             txtNome, txtEmail, txtCodKEMO, txtCpf, txtNacionalidade, txtRG, txtProfissao, txtOrgaoEmissor, txtFantasia,
             txtCnpj, txtInscEstadual, txtInscMunicipal, txtCodCAE, txtCodOMB, txtCodIPN})
        caixa->clear();
    txtDtNasc->limpa();
    carregaObservacao(txtObservacao, QString());
    cbxSociedade->setChave(QVariant());
    for (QLabel* rotulo : {pnlCadastro, pnlAtualizado, pnlUsuario})
        rotulo->clear();
    // The code label shows the holder id when a holder exists, as it does after onFormInsere.
    pnlCodigo->setText(m_idTitular > 0 ? QString::number(m_idTitular) : QString());
    rdbNacional->setChecked(true);
    rdbFisica->setChecked(true);
    // An exclusive group cannot have every button unchecked, so exclusivity is turned off briefly
    // to clear both.
    grpSexo->setExclusive(false);
    rdbMasculino->setChecked(false);
    rdbFeminino->setChecked(false);
    grpSexo->setExclusive(true);
    cbxEstadoCivil->setCurrentIndex(0);
    cbxTipoCpf->setCurrentIndex(0);
    // Defaults for a new person: author, performer and musician ticked; publisher and phonographic
    // producer not.
    ckbAutor->setChecked(true);
    ckbInterprete->setChecked(true);
    ckbMusico->setChecked(true);
    ckbEditora->setChecked(false);
    ckbProdutorFono->setChecked(false);
}

void TfrmDadosPessoa::CarregaDados()
{
    // With no id, or a row that is gone, the fields are left as they are.
    if (m_idPessoa < 1)
        return;
    const std::optional<Pessoa> pessoa = m_dm.MostraDados(m_idPessoa);
    if (!pessoa)
        return;
    const Pessoa& p = *pessoa;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    pnlCadastro->setText(p.dtCadastro.date().toString(formato));
    if (p.dtModificado.isValid())
        pnlAtualizado->setText(p.dtModificado.date().toString(formato));
    pnlUsuario->setText(p.usuario);

    txtNome->carrega(p.nomeRazao);
    carregaObservacao(txtObservacao, p.observacao);
    txtEmail->carrega(p.email);
    txtCodKEMO->setText(p.codKemo);
    if (!p.fisica()) {
        rdbJuridica->setChecked(true);
        txtFantasia->carrega(p.fantasia);
        txtCnpj->setText(p.cpfCnpj);
        txtInscEstadual->carrega(p.inscEstadual);
        txtInscMunicipal->carrega(p.inscMunicipal);
    } else {
        rdbFisica->setChecked(true);
        txtCpf->setText(p.cpfCnpj);
        txtDtNasc->setData(p.dtNascimento);
        txtRG->carrega(p.identidade);
        txtOrgaoEmissor->carrega(p.orgaoEmissor);
        txtNacionalidade->carrega(p.nacionalidade);
        txtProfissao->carrega(p.profissao);
        if (p.sexo == u"M")
            rdbMasculino->setChecked(true);
        else if (p.sexo == u"F")
            rdbFeminino->setChecked(true);
        // The search starts at 1, past the blank entry. "DI" gives 3, Divorciado; an unknown code
        // gives -1, which max turns into 0, the blank item.
        cbxEstadoCivil->setCurrentIndex(std::max(0, int(codigosEstadoCivil.indexOf(p.estadoCivil, 1))));
        // A missing or out-of-range type gives -1, no selection.
        cbxTipoCpf->setCurrentIndex(p.tpCpf && *p.tpCpf >= 0 && *p.tpCpf < cbxTipoCpf->count() ? *p.tpCpf : -1);
    }
    mostraTipoPessoa(p.fisica());

    // Holder fields are filled only when a holder row exists, and m_idTitular is refreshed from
    // it.
    if (const std::optional<Titular> titular = m_dm.MostraTitular(m_idPessoa)) {
        m_idTitular = titular->idTitular;
        pnlCodigo->setText(QString::number(m_idTitular));
        txtCodCAE->carrega(titular->codCae);
        txtCodOMB->carrega(titular->codOmb);
        txtCodIPN->setText(titular->codIpn);
        rdbNacional->setChecked(titular->isNacional);
        rdbEstrangeira->setChecked(!titular->isNacional);
        if (titular->idSociedade) {
            // A society id missing from the list leaves the combo as it was.
            const int i = cbxSociedade->findData(*titular->idSociedade);
            if (i >= 0)
                cbxSociedade->setCurrentIndex(i);
        }
    }
    ckbAutor->setChecked(p.isAutor);
    ckbEditora->setChecked(p.isEditora);
    ckbProdutorFono->setChecked(p.isProdutorFono);
    ckbInterprete->setChecked(p.isInterprete);
    ckbMusico->setChecked(p.isMusico);
}

bool TfrmDadosPessoa::ValidaDados()
{
    EntradaPessoa entrada;
    entrada.idPessoa = m_idPessoa;
    entrada.fisica = rdbFisica->isChecked();
    entrada.nome = txtNome->text();
    entrada.cpf = semSeparadores(txtCpf->text());
    entrada.cnpj = semSeparadores(txtCnpj->text());
    entrada.tipoCpf = cbxTipoCpf->currentIndex();
    entrada.cae = txtCodCAE->text();
    const ConsultaDocumentos consulta{
        [this](const QString& documento, int id) { return m_dm.ValidarCpf(documento, id); },
        [this](const QString& documento, int id) { return m_dm.ValidarCnpj(documento, id); },
    };
    // Every failure gets its own warning, so focus ends on the field of the last one.
    const QList<FalhaPessoa> falhas = validaPessoa(entrada, consulta);
    for (const FalhaPessoa& falha : falhas) {
        Dialogs::warning(captionAtencao(), falha.mensagem);
        switch (falha.campo) {
        case FalhaPessoa::Campo::Nome:
            txtNome->setFocus();
            break;
        case FalhaPessoa::Campo::Cpf:
            txtCpf->setFocus();
            break;
        case FalhaPessoa::Campo::Cnpj:
            txtCnpj->setFocus();
            break;
        case FalhaPessoa::Campo::Cae:
            txtCodCAE->setFocus();
            break;
        }
    }
    return falhas.isEmpty();
}

GravacaoPessoa TfrmDadosPessoa::dadosDigitados() const
{
    GravacaoPessoa g;
    Pessoa& p = g.pessoa;
    p.idPessoa = m_idPessoa;
    p.nomeRazao = txtNome->text().trimmed();
    p.email = txtEmail->text().trimmed();
    p.observacao = txtObservacao->toPlainText();
    p.isAutor = ckbAutor->isChecked();
    p.isEditora = ckbEditora->isChecked();
    p.isProdutorFono = ckbProdutorFono->isChecked();
    p.isInterprete = ckbInterprete->isChecked();
    p.isMusico = ckbMusico->isChecked();
    if (rdbFisica->isChecked()) {
        p.tpPessoa = QStringLiteral("F");
        p.cpfCnpj = semSeparadores(txtCpf->text());
        p.dtNascimento = txtDtNasc->data();
        // value() gives an empty code for an index out of range such as -1, the same as the blank
        // item.
        p.estadoCivil = codigosEstadoCivil.value(cbxEstadoCivil->currentIndex());
        p.sexo = rdbMasculino->isChecked()  ? QStringLiteral("M")
                 : rdbFeminino->isChecked() ? QStringLiteral("F")
                                            : QString();
        // Index 0 is the blank item, so tpCpf stays unset when no real type is chosen.
        if (cbxTipoCpf->currentIndex() > 0)
            p.tpCpf = cbxTipoCpf->currentIndex();
        p.identidade = txtRG->text().trimmed();
        p.orgaoEmissor = txtOrgaoEmissor->text().trimmed();
        p.nacionalidade = txtNacionalidade->text().trimmed();
        p.profissao = txtProfissao->text().trimmed();
    } else {
        p.tpPessoa = QStringLiteral("J");
        p.cpfCnpj = semSeparadores(txtCnpj->text());
        p.fantasia = txtFantasia->text().trimmed();
        p.inscEstadual = txtInscEstadual->text().trimmed();
        p.inscMunicipal = txtInscMunicipal->text().trimmed();
    }
    // A society is changed only to one that exists; a blank box keeps the stored one.
    for (int i = 0; i < cbxSociedade->count(); ++i) {
        // Only an exact, non-empty text match sets the id; typed text that matches no item leaves
        // idSociedade unset.
        if (cbxSociedade->itemText(i) == cbxSociedade->currentText() && !cbxSociedade->currentText().isEmpty()) {
            g.idSociedade = cbxSociedade->itemData(i).toInt();
            break;
        }
    }
    g.isNacional = rdbNacional->isChecked();
    g.codCae = txtCodCAE->text().trimmed();
    g.codOmb = txtCodOMB->text().trimmed();
    return g;
}

bool TfrmDadosPessoa::onFormGrava(Operacao)
{
    // The birth date is checked first, so an invalid date stops the save before the other checks
    // run.
    if (!txtDtNasc->verifica()) {
        txtDtNasc->setFocus();
        return false;
    }
    if (!ValidaDados())
        return false;
    try {
        m_dm.Grava(dadosDigitados());
    } catch (const DatabaseError& erro) {
        mostraErroBanco(erro);
        return false;
    }
    Dialogs::information(windowTitle(), mensagemGravado());
    // After saving, the record is reloaded from the database and the detail buttons are turned
    // off.
    CarregaDados();
    habilitaDetalhes(false);
    // The record now exists for real, so closing no longer deletes it.
    m_grava = true;
    return true;
}

void TfrmDadosPessoa::onFormCancela()
{
    // Saved or existing record: edits are dropped by reloading. Otherwise the placeholder is
    // deleted and the window closes.
    if (m_grava) {
        CarregaDados();
        habilitaDetalhes(false);
        return;
    }
    m_dm.Excluir(m_idPessoa);
    // Set before close so that descartaNovo, reached through closeEvent, does not delete the
    // placeholder a second time.
    m_grava = true;
    close();
}

void TfrmDadosPessoa::onFormDeleta()
{
    // There is nothing to delete without an id or with a row already gone.
    if (m_idPessoa < 1 || !m_dm.MostraDados(m_idPessoa))
        return;
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString recusa =
        QStringLiteral("A Pessoa não pode ser excluída por estar sendo utilizada em outros cadastros!");
    try {
        // A false result means the delete was refused; a database error is shown with its reason
        // and leaves the window open.
        if (m_dm.Excluir(m_idPessoa))
            Dialogs::warning(windowTitle(), QStringLiteral("Registro Excluído !"));
        else
            Dialogs::error(windowTitle(), recusa);
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(recusa, erro));
        return;
    }
    close();
}

void TfrmDadosPessoa::closeEvent(QCloseEvent* event)
{
    // The base class decides whether the close goes ahead; the placeholder is deleted only when
    // the window really closes.
    TfrmFormBasico::closeEvent(event);
    if (event->isAccepted())
        descartaNovo();
}

void TfrmDadosPessoa::descartaNovo()
{
    // Skips saved records, a missing id, and the case where the main connection object no longer
    // exists.
    if (m_grava || m_idPessoa < 1 || !TDmCnxMain::exists())
        return;
    // Set before deleting so that a later close or the destructor does not try again.
    m_grava = true;
    // Also runs from the destructor: a failure here cannot be shown any more.
    try {
        m_dm.Excluir(m_idPessoa);
    } catch (const DatabaseError&) {
    }
}
