#include "store/FonteMdb.h"

#include "core/Errors.h"
#include "store/DecodificaJet.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mdbtools.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

// Room for one text or memo value once decoded to UTF-8. libmdb's default
// (16 KiB) cuts long memos; the buffers are allocated untouched, so only
// the pages a value fills are ever used. libmdb allocates that room for
// every text value it decodes, so tables without memo columns get less.
constexpr size_t tamanhoMemo = 32u * 1024u * 1024u;
constexpr size_t tamanhoTexto = 64u * 1024u;
// Flags that libmdb keeps in a row's offset.
constexpr int mascaraPosicao = 0x1fff;

using Tipo = ColunaFonte::Tipo;

struct TipoJet
{
    Tipo tipo;
    const char* nome;
};

TipoJet tipoJet(int tipo)
{
    switch (tipo) {
    case MDB_BOOL:
        return {Tipo::SimNao, "Sim/Não"};
    case MDB_BYTE:
        return {Tipo::Byte, "Byte"};
    case MDB_INT:
        return {Tipo::Inteiro, "Inteiro"};
    case MDB_LONGINT:
        return {Tipo::Longo, "Inteiro Longo"};
    case MDB_MONEY:
        return {Tipo::Moeda, "Moeda"};
    case MDB_FLOAT:
        return {Tipo::Simples, "Simples"};
    case MDB_DOUBLE:
        return {Tipo::Duplo, "Duplo"};
    case MDB_DATETIME:
        return {Tipo::DataHora, "Data/Hora"};
    case MDB_NUMERIC:
        return {Tipo::Numerico, "Decimal"};
    case MDB_TEXT:
        return {Tipo::Texto, "Texto"};
    case MDB_MEMO:
        return {Tipo::Memo, "Memorando"};
    case MDB_OLE:
        return {Tipo::NaoSuportado, "Objeto OLE"};
    case MDB_BINARY:
        return {Tipo::NaoSuportado, "Binário"};
    case MDB_REPID:
        return {Tipo::NaoSuportado, "Código de replicação"};
    default:
        return {Tipo::NaoSuportado, "desconhecido"};
    }
}

bool lidoComoTexto(Tipo tipo)
{
    return tipo == Tipo::Texto || tipo == Tipo::Memo || tipo == Tipo::Numerico;
}

struct Tabela
{
    explicit Tabela(MdbTableDef* definicao) : def(definicao) {}
    ~Tabela()
    {
        if (def)
            mdb_free_tabledef(def);
    }
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;
    MdbTableDef* def;
};

MdbColumn* coluna(MdbTableDef* def, unsigned int indice)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(def->columns, indice));
}

// What libmdb printed that is kept for a failure's message; the rest is dropped.
constexpr qint64 limiteDiagnostico = 16 * 1024;
constexpr qsizetype limiteDetalhe = 300;

// libmdb prints its diagnostics ("offset ... is beyond EOF", blank lines)
// with printf and fprintf(stderr), in the middle of whatever the program
// writes there. While it runs, both descriptors point at an unnamed temporary
// file (never a pipe, which a long run would fill and block); on the way out
// they are put back and the start of what was written is kept. The
// descriptors are the process's: one capture at a time, nested ones joining
// the outer.
class Silencio
{
public:
    explicit Silencio(QByteArray& destino) : m_destino(destino)
    {
        mutex().lock();
        if (profundidade()++ > 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        m_arquivo = std::tmpfile();
        if (!m_arquivo)
            return;
        m_saida = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        m_erros = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_saida < 0 || m_erros < 0 || ::dup2(fileno(m_arquivo), STDOUT_FILENO) < 0 ||
            ::dup2(fileno(m_arquivo), STDERR_FILENO) < 0) {
            devolve();
            return;
        }
        m_ativo = true;
    }

    ~Silencio()
    {
        if (--profundidade() == 0) {
            if (m_ativo) {
                std::fflush(stdout);
                std::fflush(stderr);
            }
            devolve();
            if (m_ativo)
                guarda();
            if (m_arquivo)
                std::fclose(m_arquivo);
        }
        mutex().unlock();
    }

    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;

private:
    static std::recursive_mutex& mutex()
    {
        static std::recursive_mutex m;
        return m;
    }
    static int& profundidade()
    {
        static int n = 0;
        return n;
    }

    void devolve()
    {
        if (m_saida >= 0) {
            ::dup2(m_saida, STDOUT_FILENO);
            ::close(m_saida);
            m_saida = -1;
        }
        if (m_erros >= 0) {
            ::dup2(m_erros, STDERR_FILENO);
            ::close(m_erros);
            m_erros = -1;
        }
    }

    void guarda()
    {
        const qint64 espaco = limiteDiagnostico - m_destino.size();
        if (espaco <= 0 || std::fseek(m_arquivo, 0, SEEK_SET) != 0)
            return;
        QByteArray lido(static_cast<qsizetype>(espaco), Qt::Uninitialized);
        const size_t quantos = std::fread(lido.data(), 1, static_cast<size_t>(espaco), m_arquivo);
        m_destino.append(lido.constData(), static_cast<qsizetype>(quantos));
    }

    QByteArray& m_destino;
    FILE* m_arquivo = nullptr;
    int m_saida = -1;
    int m_erros = -1;
    bool m_ativo = false;
};

// libmdb's messages in one line: each different one once, in order.
QString umaLinha(const QByteArray& diagnostico)
{
    QStringList vistas;
    for (const QByteArray& linha : diagnostico.split('\n')) {
        const QString texto = QString::fromLocal8Bit(linha).simplified();
        if (!texto.isEmpty() && !vistas.contains(texto))
            vistas << texto;
    }
    QString resultado = vistas.join(QStringLiteral("; "));
    if (resultado.size() > limiteDetalhe)
        resultado = resultado.left(limiteDetalhe - 3) + QStringLiteral("...");
    return resultado;
}

} // namespace

struct FonteMdb::Dados
{
    QString arquivo;
    MdbHandle* mdb = nullptr;
    QList<MdbCatalogEntry*> entradas;
    QByteArray diagnostico;

    // The failure's text with what libmdb printed, when it printed anything
    // (the importer adds it to the failures of reading and copying).
    DatabaseError falha(const QString& texto) const
    {
        const QString detalhe = FonteMdb::detalhe(diagnostico);
        return DatabaseError(detalhe.isEmpty() ? texto : texto + QLatin1Char('\n') + detalhe);
    }
};

QString FonteMdb::detalhe(const QByteArray& diagnostico)
{
    const QString linha = umaLinha(diagnostico);
    return linha.isEmpty() ? QString() : QStringLiteral("Mensagens do leitor do Access: %1").arg(linha);
}

QString FonteMdb::diagnostico() const
{
    return detalhe(d->diagnostico);
}

FonteMdb::FonteMdb(const QString& arquivo) : d(std::make_unique<Dados>())
{
    d->arquivo = arquivo;
    const Silencio silencio(d->diagnostico);
    d->mdb = mdb_open(QFile::encodeName(arquivo).constData(), MDB_NOFLAGS);
    if (!d->mdb)
        throw d->falha(QStringLiteral("Não foi possível abrir %1 como banco de dados do Access.").arg(arquivo));
    if (d->mdb->f->jet_version != MDB_VER_JET3 && d->mdb->f->jet_version != MDB_VER_JET4) {
        mdb_close(d->mdb);
        d->mdb = nullptr;
        throw d->falha(QStringLiteral("%1 não é um banco de dados do Access 97 ou 2000.").arg(arquivo));
    }
    if (!mdb_read_catalog(d->mdb, MDB_TABLE)) {
        mdb_close(d->mdb);
        d->mdb = nullptr;
        throw d->falha(QStringLiteral("O catálogo de %1 não pôde ser lido.").arg(arquivo));
    }
    for (unsigned int i = 0; i < d->mdb->num_catalog; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        const QString nome = QString::fromUtf8(entrada->object_name);
        if (entrada->object_type == MDB_TABLE && mdb_is_user_table(entrada) &&
            !nome.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            d->entradas.append(entrada);
    }
}

FonteMdb::~FonteMdb()
{
    if (d->mdb) {
        QByteArray descartado;
        const Silencio silencio(descartado);
        mdb_close(d->mdb);
    }
}

int FonteMdb::versaoJet() const
{
    return d->mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4;
}

QList<TabelaFonte> FonteMdb::tabelas()
{
    const Silencio silencio(d->diagnostico);
    QList<TabelaFonte> resultado;
    const bool jet4 = versaoJet() == 4;
    for (MdbCatalogEntry* entrada : std::as_const(d->entradas)) {
        Tabela tabela(mdb_read_table(entrada));
        // libmdb answers no list for the indexes even when it read them; the table holds them.
        if (tabela.def && mdb_read_columns(tabela.def))
            mdb_read_indices(tabela.def);
        if (!tabela.def || !tabela.def->columns || (tabela.def->num_idxs > 0 && !tabela.def->indices))
            throw DatabaseError(QStringLiteral("A tabela %1 de %2 não pôde ser lida.")
                                    .arg(QString::fromUtf8(entrada->object_name), d->arquivo));
        TabelaFonte fonte;
        fonte.nome = QString::fromUtf8(entrada->object_name);
        fonte.linhas = tabela.def->num_rows;
        for (unsigned int i = 0; i < tabela.def->num_cols; ++i) {
            const MdbColumn* col = coluna(tabela.def, i);
            const TipoJet tipo = tipoJet(col->col_type);
            ColunaFonte c;
            c.nome = QString::fromUtf8(col->name);
            c.tipo = tipo.tipo;
            c.nomeTipo = QString::fromUtf8(tipo.nome);
            // Jet 4 counts the size of a text column in bytes, two per character.
            c.tamanho = col->col_type == MDB_TEXT ? (jet4 ? col->col_size / 2 : col->col_size) : 0;
            c.autoNumeracao = col->is_long_auto != 0;
            fonte.colunas.append(c);
        }
        for (unsigned int i = 0; i < tabela.def->num_idxs; ++i) {
            const auto* idx = static_cast<const MdbIndex*>(g_ptr_array_index(tabela.def->indices, i));
            // Type 2 is the far side of a relationship, not an index of this table's own.
            const bool primario = idx->index_type == 1;
            const bool unico = primario || (idx->flags & MDB_IDX_UNIQUE);
            if (idx->index_type == 2 || !unico || idx->num_keys == 0)
                continue;
            IndiceFonte indice;
            indice.nome = QString::fromUtf8(idx->name);
            indice.primario = primario;
            indice.unico = true;
            for (unsigned int k = 0; k < idx->num_keys; ++k) {
                const int numero = idx->key_col_num[k];
                if (numero < 1 || numero > static_cast<int>(tabela.def->num_cols))
                    throw DatabaseError(
                        QStringLiteral("O índice %1 da tabela %2 não pôde ser lido.").arg(indice.nome, fonte.nome));
                indice.colunas << QString::fromUtf8(coluna(tabela.def, numero - 1)->name);
            }
            fonte.indices.append(indice);
        }
        resultado.append(fonte);
    }
    return resultado;
}

void FonteMdb::leLinhas(const TabelaFonte& tabela, const std::function<void(const QVariantList&)>& linha)
{
    // The rows go to the caller's database while the capture lasts: nothing there prints.
    const Silencio silencio(d->diagnostico);
    MdbCatalogEntry* entrada = nullptr;
    for (MdbCatalogEntry* candidata : std::as_const(d->entradas)) {
        if (QString::fromUtf8(candidata->object_name) == tabela.nome)
            entrada = candidata;
    }
    const QString falha = QStringLiteral("A tabela %1 de %2 não pôde ser lida.").arg(tabela.nome, d->arquivo);
    if (!entrada)
        throw DatabaseError(falha);
    Tabela t(mdb_read_table(entrada));
    if (!t.def || !mdb_read_columns(t.def) || static_cast<qsizetype>(t.def->num_cols) != tabela.colunas.size())
        throw DatabaseError(falha);
    MdbHandle* mdb = d->mdb;
    const unsigned int quantas = t.def->num_cols;

    bool temMemo = false;
    for (const ColunaFonte& c : tabela.colunas)
        temMemo = temMemo || c.tipo == Tipo::Memo;
    const size_t tamanhoValor = temMemo ? tamanhoMemo : tamanhoTexto;
    mdb_set_bind_size(mdb, tamanhoValor);

    // Text, memo and decimal values come through libmdb's binding; the rest from the row's bytes.
    std::vector<std::unique_ptr<char[]>> textos(quantas);
    std::vector<int> tamanhos(quantas, 0);
    for (unsigned int i = 0; i < quantas; ++i) {
        if (lidoComoTexto(tabela.colunas.at(static_cast<qsizetype>(i)).tipo)) {
            textos[i].reset(new char[tamanhoValor]);
            mdb_bind_column(t.def, static_cast<int>(i + 1), textos[i].get(), &tamanhos[i]);
        }
    }
    std::vector<MdbField> campos(quantas);
    QVariantList valores;
    mdb_rewind_table(t.def);
    while (mdb_fetch_row(t.def)) {
        // The row just read is still on the page buffer: crack it again for its null flags and offsets.
        int inicio = 0;
        size_t tamanho = 0;
        if (mdb_find_row(mdb, static_cast<int>(t.def->cur_row) - 1, &inicio, &tamanho) != 0)
            throw DatabaseError(falha);
        const int lidos = mdb_crack_row(t.def, inicio & mascaraPosicao, tamanho, campos.data());
        if (lidos < 0 || static_cast<unsigned int>(lidos) < quantas)
            throw DatabaseError(falha);
        valores.clear();
        valores.resize(quantas);
        for (unsigned int k = 0; k < quantas; ++k) {
            const MdbField& campo = campos[k];
            const auto i = static_cast<unsigned int>(campo.colnum);
            if (i >= quantas)
                throw DatabaseError(falha);
            const Tipo tipo = tabela.colunas.at(static_cast<qsizetype>(i)).tipo;
            // A yes/no value lives in the null mask: a set bit is "yes".
            if (tipo == Tipo::SimNao) {
                valores[i] = !campo.is_null;
                continue;
            }
            if (campo.is_null || tipo == Tipo::NaoSuportado)
                continue;
            const uchar* bytes = mdb->pg_buf + campo.start;
            const auto exige = [&](int minimo) {
                if (campo.siz < minimo || campo.start < 0 ||
                    campo.start + minimo > static_cast<int>(sizeof mdb->pg_buf))
                    throw DatabaseError(falha);
            };
            switch (tipo) {
            case Tipo::Byte:
                exige(1);
                valores[i] = static_cast<qlonglong>(bytes[0]);
                break;
            case Tipo::Inteiro:
                exige(2);
                valores[i] = static_cast<qlonglong>(DecodificaJet::inteiro16(bytes));
                break;
            case Tipo::Longo:
                exige(4);
                valores[i] = static_cast<qlonglong>(DecodificaJet::inteiro32(bytes));
                break;
            case Tipo::Moeda:
                exige(8);
                valores[i] = static_cast<qlonglong>(DecodificaJet::inteiro64(bytes));
                break;
            case Tipo::Simples:
                exige(4);
                valores[i] = DecodificaJet::real4(bytes);
                break;
            case Tipo::Duplo:
            case Tipo::DataHora:
                exige(8);
                valores[i] = DecodificaJet::real8(bytes);
                break;
            case Tipo::Texto:
            case Tipo::Memo:
            case Tipo::Numerico: {
                const size_t comprimento = std::strlen(textos[i].get());
                // A value that fills the whole buffer may have been cut.
                if (comprimento + 1 >= tamanhoValor)
                    throw DatabaseError(QStringLiteral("Um valor da coluna %1 da tabela %2 é grande demais.")
                                            .arg(tabela.colunas.at(static_cast<qsizetype>(i)).nome, tabela.nome));
                valores[i] = QString::fromUtf8(textos[i].get(), static_cast<qsizetype>(comprimento));
                break;
            }
            case Tipo::SimNao:
            case Tipo::NaoSuportado:
                break;
            }
        }
        linha(valores);
    }
}
