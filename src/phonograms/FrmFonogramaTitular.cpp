#include "phonograms/FrmFonogramaTitular.h"

#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/NumberEdit.h"
#include "core/Protegido.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/FrmCalculoAutomatico.h"
#include "phonograms/FrmFonogramaTitularInstru.h"
#include "registry/DmDadosPessoa.h"
#include "registry/FrmListaTitulares.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using Formulario::campo;
using Formulario::nomeado;

namespace {

const QString musicoExecutante = QStringLiteral("MÚSICO EXECUTANTE");
const QString licenciante = QStringLiteral("LICENCIANTE");

QString mensagemPercentualInvalido()
{
    return QStringLiteral("Valor de percentual inválido !");
}

QString percentual(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 8);
}

} // namespace

TfrmFonogramaTitular::TfrmFonogramaTitular(QWidget* parent) : QDialog(parent)
{
    setupUi();
    escolheTitular = [this]() -> std::pair<int, int> {
        TfrmListaTitulares picker(this);
        picker.pesquisa(2);
        return {picker.Codigo(), picker.Pseudo()};
    };
    abreInstrumentos = [this](int idLinha, const QString& estado) {
        TfrmFonogramaTitularInstru::abreModal(this, idLinha, iId_Fonograma, estado);
    };
    abreCalculo = [this] {
        TFrmCalculoAutomatico janela(this);
        janela.id_fonograma = iId_Fonograma;
        janela.exec();
    };
}

QToolButton* TfrmFonogramaTitular::botao(QAction* acao, const QString& nome)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setDefaultAction(acao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addAction(acao);
    return b;
}

void TfrmFonogramaTitular::setupUi()
{
    setObjectName(QStringLiteral("frmFonogramaTitular"));
    setWindowTitle(QStringLiteral("Titulares do Fonograma"));
    auto* layout = new QVBoxLayout(this);

    auto cria = [this](const QString& nome, const QString& texto) {
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        return a;
    };
    actIncluir = cria(QStringLiteral("actIncluir"), QStringLiteral("Novo Registro"));
    actAlterar = cria(QStringLiteral("actAlterar"), QStringLiteral("Alterar Registro"));
    actExclui = cria(QStringLiteral("actExclui"), QStringLiteral("Excluir Registro"));
    actSalvar = cria(QStringLiteral("actSalvar"), QStringLiteral("Gravar"));
    actCancelar = cria(QStringLiteral("actCancelar"), QStringLiteral("Cancelar"));
    actFechar = cria(QStringLiteral("actFechar"), QStringLiteral("Fechar Janela"));
    auto* barra = new QHBoxLayout;
    for (const auto& [acao, nome] : {std::pair{actIncluir, "btnIncluir"},
                                     {actExclui, "btnExcluir"},
                                     {actAlterar, "btnAlterar"},
                                     {actSalvar, "btnSalvar"},
                                     {actCancelar, "btnCancelar"},
                                     {actFechar, "btnFechar"}})
        barra->addWidget(botao(acao, QString::fromLatin1(nome)));
    barra->addStretch();
    layout->addLayout(barra);

    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas(
        {{QStringLiteral("nome_razao"), QStringLiteral("Titular")},
         {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")},
         {QStringLiteral("desc_categoria"), QStringLiteral("Categoria")},
         {QStringLiteral("NOME_COLETIVO"), QStringLiteral("Coletivo")},
         {QStringLiteral("pct_participacao"), QStringLiteral("Participação"),
          [](const QVariant& v) { return v.isNull() ? QString() : percentual(v.toDouble()) + QStringLiteral(" %"); },
          Qt::AlignRight | Qt::AlignVCenter}});
    DbgFonogramaTitular = criaGradeLeitura(this, QStringLiteral("DbgFonogramaTitular"), m_modelo);
    DbgFonogramaTitular->setMinimumSize(760, alturaParaLinhas(DbgFonogramaTitular, 9));
    for (int coluna = 0; coluna < 4; ++coluna)
        DbgFonogramaTitular->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
    layout->addWidget(DbgFonogramaTitular);
    connect(DbgFonogramaTitular->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_estado != QLatin1String("I") && m_estado != QLatin1String("A"))
            protegido([this] {
                p_FORM_Load();
                TrataComboCat();
            });
    });

    auto* totais = new QVBoxLayout;
    totais->setSpacing(0);
    lblTotalProdutor = nomeado(new QLabel(this), "lblTotalProdutor");
    lblTotalInterprete = nomeado(new QLabel(this), "lblTotalInterprete");
    lblTotalMusico = nomeado(new QLabel(this), "lblTotalMusico");
    for (QLabel* l : {lblTotalProdutor, lblTotalInterprete, lblTotalMusico})
        totais->addWidget(l);
    layout->addLayout(totais);

    auto* painel = new QGridLayout;
    txtCodTitular = nomeado(new QLineEdit(this), "txtCodTitular");
    txtCodTitular->setReadOnly(true);
    txtCodTitular->setMaximumWidth(90);
    btnLocalizaTitular = nomeado(new QPushButton(QStringLiteral("..."), this), "btnLocalizaTitular");
    btnLocalizaTitular->setToolTip(QStringLiteral("Busca Titular"));
    edNomeTitular = nomeado(new QLineEdit(this), "edNomeTitular");
    edNomeTitular->setReadOnly(true);
    cbxCategoria2 = nomeado(new TDblComboBoxText(this), "cbxCategoria2");
    cbxCategoria2->setCampoChave(QStringLiteral("id_categoria"));
    cbxCategoria2->setCampoDesc(QStringLiteral("desc_categoria"));
    cbxCategoria2->setEditable(false);
    edPctTitular = nomeado(new TNumberEdit(this), "edPctTitular");
    edPctTitular->setDisplayFormat(QStringLiteral("#,0.00000000"));
    // A share is 0 to 100, kept with eight decimals: no sign, nothing above 100.
    const QString decimal = QRegularExpression::escape(QLocale().decimalPoint());
    edPctTitular->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("100(") + decimal + QStringLiteral("0{0,8})?|[0-9]{0,2}(") + decimal +
                           QStringLiteral("[0-9]{0,8})?")),
        edPctTitular));
    edIniContrato = nomeado(new TDateEditGMA(this), "edIniContrato");
    edFimContrato = nomeado(new TDateEditGMA(this), "edFimContrato");
    btnInstrumentros = nomeado(new QPushButton(QStringLiteral("Instrumentos"), this), "btnInstrumentros");
    btnInstrumentros->setToolTip(QStringLiteral("Instrumentos do Músico Executante"));
    btnCalculo = nomeado(new QPushButton(QStringLiteral("Cálculo Automático"), this), "btnCalculo");

    campo(painel, 0, 0, QStringLiteral("Titular *"), txtCodTitular);
    painel->addWidget(btnLocalizaTitular, 1, 1);
    painel->addWidget(edNomeTitular, 1, 2, 1, 3);
    campo(painel, 2, 0, QStringLiteral("Categoria *"), cbxCategoria2, 3);
    campo(painel, 2, 3, QStringLiteral("Participação %"), edPctTitular);
    campo(painel, 4, 0, QStringLiteral("Início do Contrato"), edIniContrato, 2);
    campo(painel, 4, 2, QStringLiteral("Fim do Contrato"), edFimContrato);
    painel->addWidget(btnInstrumentros, 5, 3);
    painel->addWidget(btnCalculo, 5, 4);
    painel->setColumnStretch(2, 1);
    layout->addLayout(painel);

    connect(actIncluir, &QAction::triggered, this, [this] {
        ControleBT(QStringLiteral("I"));
        btnLocalizaTitular->setFocus();
    });
    connect(actAlterar, &QAction::triggered, this, [this] { ControleBT(QStringLiteral("A")); });
    connect(actExclui, &QAction::triggered, this, [this] { ControleBT(QStringLiteral("E")); });
    connect(actCancelar, &QAction::triggered, this, [this] { protegido([this] { ControleBT(QStringLiteral("P")); }); });
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    connect(actSalvar, &QAction::triggered, this, [this] {
        protegido([this] {
            if (salva()) {
                ControleBT(QStringLiteral("P"));
                MostraDados();
            }
        });
    });
    connect(btnLocalizaTitular, &QPushButton::clicked, this, [this] {
        protegido([this] {
            const auto [titular, pseudonimo] = escolheTitular();
            txtCodTitular->setText(QString::number(titular));
            iId_Pseudonimo = pseudonimo;
            BuscaTitular();
        });
    });
    connect(cbxCategoria2, &QComboBox::activated, this, [this] { cbxCategoria2Select(); });
    connect(edPctTitular, &QLineEdit::textEdited, this, [this] { edPctTitularChange(); });
    connect(btnCalculo, &QPushButton::clicked, this, [this] {
        protegido([this] {
            abreCalculo();
            MostraDados();
        });
    });
    connect(btnInstrumentros, &QPushButton::clicked, this, [this] {
        protegido([this] {
            if (temLinhas())
                abreInstrumentos(linhaAtual().idFonogramaTitular, m_estado);
        });
    });
}

void TfrmFonogramaTitular::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    protegido([this] {
        m_categorias = m_dm.MostraCategoria();
        cbxCategoria2->setDataSet(m_categorias);
        m_idMusicoPadrao = TDmDadosPessoa().RetornaMusicoPadrao(fCodKemoMusico);
        operacao = operacao.toUpper();
        MostraDados();
        ControleBT(operacao == QLatin1String("V") ? operacao : QStringLiteral("P"));
    });
}

void TfrmFonogramaTitular::MostraDados()
{
    const int linha = DbgFonogramaTitular->currentIndex().isValid() ? DbgFonogramaTitular->currentIndex().row() : 0;
    m_modelo->setLinhas(m_dm.MostraDados(iId_Fonograma));
    if (m_modelo->rowCount() > 0)
        DbgFonogramaTitular->setCurrentIndex(m_modelo->index(std::min(linha, m_modelo->rowCount() - 1), 0));
    if (m_estado != QLatin1String("I") && m_estado != QLatin1String("A")) {
        p_FORM_Load();
        TrataComboCat();
    }
    mostraTotais();
}

void TfrmFonogramaTitular::mostraTotais()
{
    const ValidacaoCategorias v = m_dm.ValidarCategorias(iId_Fonograma);
    const QString texto = QStringLiteral("%1: %2 de %3");
    const QString pool = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.poolProdutorInterprete);
    auto pinta = [](QLabel* rotulo, const QString& linha, bool ok, const QString& motivo) {
        rotulo->setText(ok ? linha : linha + QStringLiteral(" — ") + motivo.section(u'\r', 0, 0));
        rotulo->setStyleSheet(ok ? QString() : QStringLiteral("color: red"));
    };
    const QString falha = QStringLiteral("O percentual na categoria %1 está incorreto!");
    pinta(lblTotalProdutor, texto.arg(QStringLiteral("Produtores"), percentual(v.produtor), pool), v.produtorOk,
          falha.arg(QStringLiteral("Produtor Fonográfico")));
    pinta(lblTotalInterprete, texto.arg(QStringLiteral("Intérpretes"), percentual(v.interprete), pool), v.interpreteOk,
          falha.arg(QStringLiteral("Intérprete")));
    if (v.temMusicos)
        pinta(lblTotalMusico, texto.arg(QStringLiteral("Músicos"), percentual(v.musico), QStringLiteral("16,6")),
              v.musicoOk, falha.arg(QStringLiteral("Músico Executante")));
    else
        pinta(lblTotalMusico, QStringLiteral("Músicos: nenhum"), true, QString());
}

bool TfrmFonogramaTitular::temLinhas() const
{
    return m_modelo->rowCount() > 0;
}

// The current row; an empty record when the list is empty.
FonogramaTitular TfrmFonogramaTitular::linhaAtual() const
{
    if (!temLinhas())
        return {};
    const QModelIndex i = DbgFonogramaTitular->currentIndex();
    return TDmFonogramaTitular::registro(m_modelo->linha(i.isValid() ? i.row() : 0));
}

QString TfrmFonogramaTitular::codigoCategoria(int idCategoria) const
{
    for (const QSqlRecord& c : m_categorias) {
        const CategoriaFonograma categoria = TDmFonogramaTitular::categoria(c);
        if (categoria.idCategoria == idCategoria)
            return categoria.codigo.trimmed().toUpper();
    }
    return {};
}

void TfrmFonogramaTitular::p_FORM_Load()
{
    mostra(linhaAtual());
}

void TfrmFonogramaTitular::mostra(const FonogramaTitular& l)
{
    // An empty list leaves the inputs blank.
    txtCodTitular->setText(temLinhas() ? QString::number(l.idTitular) : QString());
    iId_Pseudonimo = l.idPseudonimo >= 1 ? l.idPseudonimo : 0;
    edNomeTitular->setText(temLinhas() ? m_dm.PegaNomeTitular(l.idTitular, iId_Pseudonimo) : QString());
    cbxCategoria2->setChave(temLinhas() ? QVariant(l.idCategoria) : QVariant());
    edIniContrato->setData(l.iniContrato);
    edFimContrato->setData(l.fimContrato);
    if (l.pct)
        edPctTitular->setValor(*l.pct);
    else
        edPctTitular->limpa();
}

void TfrmFonogramaTitular::TrataComboCat()
{
    btnInstrumentros->setEnabled(temLinhas() && codigoCategoria(linhaAtual().idCategoria) == QLatin1String("MA"));
}

void TfrmFonogramaTitular::ControleBT(const QString& oper)
{
    m_estado = oper.toUpper();
    const bool I = m_estado == QLatin1String("I");
    const bool A = m_estado == QLatin1String("A");
    const bool E = m_estado == QLatin1String("E");
    const bool V = m_estado == QLatin1String("V");
    const QString desc = cbxCategoria2->currentText().trimmed();
    const bool doColetivo = linhaAtual().idColetivo > 0;

    DbgFonogramaTitular->setEnabled(!I && !A && !E);
    actSalvar->setEnabled(I || A || E);
    actCancelar->setEnabled(I || A || E);
    edIniContrato->setEnabled(false);
    edFimContrato->setEnabled(false);
    btnCalculo->setEnabled(m_estado == QLatin1String("P"));
    if (I) {
        btnLocalizaTitular->setEnabled(true);
        txtCodTitular->clear();
        edNomeTitular->clear();
        iId_Pseudonimo = 0;
        cbxCategoria2->setEnabled(true);
        cbxCategoria2->setChave(QVariant());
        edPctTitular->limpa();
        edPctTitular->setEnabled(true);
        edIniContrato->limpa();
        edFimContrato->limpa();
        btnInstrumentros->setEnabled(false);
    } else if (A) {
        btnLocalizaTitular->setEnabled(!doColetivo);
        cbxCategoria2->setEnabled(!doColetivo);
        edPctTitular->setEnabled(desc != musicoExecutante);
        edIniContrato->setEnabled(desc == licenciante);
        edFimContrato->setEnabled(desc == licenciante);
        TrataComboCat();
    } else if (E) {
        // The removal is confirmed by "Gravar"; the inputs stay as they are.
    } else {
        btnLocalizaTitular->setEnabled(false);
        cbxCategoria2->setEnabled(false);
        edPctTitular->setEnabled(false);
        if (!V) {
            txtCodTitular->clear();
            edNomeTitular->clear();
            cbxCategoria2->setChave(QVariant());
            edPctTitular->limpa();
        }
        p_FORM_Load();
        TrataComboCat();
    }
    const bool livre = !I && !A && !E;
    actIncluir->setEnabled(livre && !V);
    actAlterar->setEnabled(livre && !V && temLinhas());
    actExclui->setEnabled(livre && !V && temLinhas());
    actFechar->setEnabled(livre);
}

void TfrmFonogramaTitular::BuscaTitular()
{
    const QString codigo = txtCodTitular->text().trimmed();
    if (codigo.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código do Titular!"));
        return;
    }
    if (codigo == QLatin1String("0"))
        return;
    if (ValidacaoFonogramaTitular::idTitular(codigo) < 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        return;
    }
    const std::optional<TitularFonograma> titular = m_dm.LeTitular(codigo.toInt(), iId_Pseudonimo);
    if (!titular) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
        txtCodTitular->clear();
        edNomeTitular->clear();
        return;
    }
    iId_Pseudonimo = titular->idPseudonimo;
    edNomeTitular->setText(titular->nome.trimmed() + QStringLiteral(" (") + titular->pseudonimo.trimmed() +
                           QStringLiteral(")"));
}

void TfrmFonogramaTitular::cbxCategoria2Select()
{
    const QString desc = cbxCategoria2->currentText().trimmed();
    const bool editando = m_estado == QLatin1String("I") || m_estado == QLatin1String("A");
    edIniContrato->setEnabled(editando && desc == licenciante);
    edFimContrato->setEnabled(editando && desc == licenciante);
    if (desc == musicoExecutante) {
        // A musician's share always comes from the calculation.
        edPctTitular->limpa();
        edPctTitular->setEnabled(false);
        btnInstrumentros->setEnabled(m_estado != QLatin1String("I"));
    } else {
        btnInstrumentros->setEnabled(false);
        edPctTitular->setEnabled(true);
    }
}

void TfrmFonogramaTitular::edPctTitularChange()
{
    if (edPctTitular->text().size() > 2 && edPctTitular->valor() > 100)
        Dialogs::warning(windowTitle(), mensagemPercentualInvalido());
}

EntradaFonogramaTitular TfrmFonogramaTitular::entrada() const
{
    EntradaFonogramaTitular e;
    e.operacao = m_estado == QLatin1String("A") ? u'A' : u'I';
    e.idFonograma = iId_Fonograma;
    const FonogramaTitular atual = linhaAtual();
    e.idFonogramaTitular = atual.idFonogramaTitular;
    e.idCategoriaAtual = atual.idCategoria;
    e.idColetivoAtual = atual.idColetivo;
    e.codigoTitular = txtCodTitular->text();
    e.idPseudonimo = iId_Pseudonimo;
    e.idCategoria = cbxCategoria2->chave().toInt();
    e.descCategoria = cbxCategoria2->currentText();
    e.codCategoria = codigoCategoria(cbxCategoria2->chave().toInt());
    e.iniContrato = edIniContrato->data();
    e.fimContrato = edFimContrato->data();
    e.estrangeiro = IsFonogramaEstrangeiro;
    e.publicacaoSimultanea = IsPublicacaoSimultanea;
    e.geraIsrc = bGeraISRC;
    e.codIsrc = CodISRC;
    e.idMusicoPadrao = m_idMusicoPadrao;
    return e;
}

ConsultaFonogramaTitular TfrmFonogramaTitular::consulta()
{
    ConsultaFonogramaTitular c;
    c.existeTitular = [this](int titular, int pseudonimo) { return m_dm.LeTitular(titular, pseudonimo).has_value(); };
    c.produtorDosParametros = [this](int titular) { return m_dm.TitularEhProdutor(titular); };
    c.verificaCpfCnpj = [this](int titular) { return m_dm.VerificaCpfCnpj(titular); };
    c.duplicidadePF_LI = [this](int linha, int fonograma, int titular, const QString& categoria, const QString& op) {
        return m_dm.VerificaDuplicidadePF_LI(linha, fonograma, titular, categoria, op);
    };
    c.qtdCategoria = [this](const QString& categoria) { return m_dm.QtdCategoria(categoria, iId_Fonograma); };
    c.proximoIsrc = [] { return TDmDadosFonograma().RetornaISRC(0).codigo; };
    c.titularEhCategoria = [this](int fonograma, int titular, int categoria) {
        return m_dm.TitularEhCategoria(fonograma, titular, categoria);
    };
    return c;
}

bool TfrmFonogramaTitular::mostraFalhas(const QList<FalhaFonogramaTitular>& falhas)
{
    for (const FalhaFonogramaTitular& f : falhas)
        Dialogs::warning(f.titulo, f.mensagem);
    if (!falhas.isEmpty() && falhas.first().campo == FalhaFonogramaTitular::Campo::Categoria)
        cbxCategoria2->setFocus();
    return falhas.isEmpty();
}

bool TfrmFonogramaTitular::ValidaRegraProdutores()
{
    return mostraFalhas(ValidacaoFonogramaTitular::ValidaRegraProdutores(entrada(), consulta()));
}

bool TfrmFonogramaTitular::salva()
{
    if (m_estado == QLatin1String("E"))
        return exclui();
    if (m_estado != QLatin1String("I") && m_estado != QLatin1String("A"))
        return false;
    if (!mostraFalhas(ValidacaoFonogramaTitular::valida(entrada(), consulta())))
        return false;
    // A stored share the box cannot hold may come back here untouched.
    if (!edPctTitular->vazio() && !ValidacaoFonogramaTitular::percentualValido(edPctTitular->valor())) {
        Dialogs::warning(windowTitle(), mensagemPercentualInvalido());
        edPctTitular->setFocus();
        return false;
    }
    return salvaLinha(m_estado.at(0));
}

bool TfrmFonogramaTitular::salvaLinha(QChar tipo)
{
    const EntradaFonogramaTitular e = entrada();
    if (e.codigoTitular.trimmed().isEmpty())
        return false;
    const FonogramaTitular linha = digitado(e);
    const bool musico = e.codCategoria == QLatin1String("MA");
    // A refused write reaches the default error box with the database's text
    // and leaves nothing changed; the window stays in its state.
    if (tipo == u'I') {
        if (musico) {
            // The musician's row must exist before his instruments can be added.
            const int id = m_dm.Incluir(linha);
            abreInstrumentos(id, m_estado);
            m_dm.RecalculaMusicos(iId_Fonograma);
        } else {
            m_dm.GravaInclusao(linha);
        }
    } else {
        m_dm.GravaAlteracao(linha, musico);
    }
    return true;
}

// The row as the inputs hold it, over the checked entry `e`.
FonogramaTitular TfrmFonogramaTitular::digitado(const EntradaFonogramaTitular& e) const
{
    FonogramaTitular linha;
    linha.idFonogramaTitular = e.idFonogramaTitular;
    linha.idFonograma = iId_Fonograma;
    linha.idTitular = ValidacaoFonogramaTitular::idTitular(e.codigoTitular);
    linha.idCategoria = e.idCategoria;
    linha.idPseudonimo = iId_Pseudonimo;
    linha.pct = edPctTitular->vazio() ? std::optional<double>() : std::optional<double>(edPctTitular->valor());
    linha.iniContrato = e.iniContrato;
    linha.fimContrato = e.fimContrato;
    return linha;
}

bool TfrmFonogramaTitular::exclui()
{
    if (!temLinhas())
        return false;
    const FonogramaTitular l = linhaAtual();
    if (bGravPropria && codigoCategoria(l.idCategoria) == QLatin1String("PF") &&
        m_dm.RetornaIdProdutor(QString::number(l.idPessoa))) {
        Dialogs::warning(windowTitle(), QStringLiteral("O Produtor Fonográfico não pode ser excluído !"));
        return false;
    }
    if (l.idColetivo > 0) {
        Dialogs::warning(captionAtencao(),
                         QStringLiteral("Não é possível excluir um titular de coletivo por este "
                                        "cadastro!\rPor favor desassocie-o no cadastro de coletivos."));
        return false;
    }
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return false;
    try {
        m_dm.Excluir(l.idFonogramaTitular);
    } catch (const RegistroExcluido& erro) {
        Dialogs::warning(windowTitle(), erro.text());
    } catch (const DatabaseError& erro) {
        Dialogs::error(windowTitle(), comMotivo(QStringLiteral("O registro não pode ser excluído !"), erro));
    }
    MostraDados();
    return true;
}
