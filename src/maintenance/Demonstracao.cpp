/*
 * Generates a reproducible demonstration registry and writes it to an SQLite database. From a seed
 * it draws people, companies, collectives, works, medleys and phonograms. Every draw goes through
 * one Sorteio in a fixed order, so the same seed, options and starting database give the same
 * rows. Demonstracao::gera reads the reference tables first, then fills pools of generated holders
 * that feed the collectives and works, and last the phonograms, whose holder shares come from
 * CalculoPercentual, all inside one Transaction. Demonstracao::criaPasta initializes a new
 * database in a hidden sibling folder, runs gera on it, points the configuration file at the
 * folder and renames the folder into place.
 */
#include "maintenance/Demonstracao.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "core/Versao.h"
#include "maintenance/DmEscritaDemo.h"
#include "phonograms/CalculoPercentual.h"
#include "phonograms/Categorias.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/DmParametro.h"
#include "phonograms/Isrc.h"
#include "registry/DmColetivo.h"
#include "registry/DmContato.h"
#include "registry/DmDadosPessoa.h"
#include "registry/DmEndereco.h"
#include "registry/DmPseudonimo.h"
#include "registry/DmTelefone.h"
#include "store/DmInicializacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace {

// The lists below supply every generated text and are read through u8. Changing any list's length
// or order changes what a given seed produces.
const char* const nomesMasculinos[] = {"JOÃO",   "JOSÉ",     "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO",
                                       "LUÍS",   "MARCOS",   "RAFAEL",  "SÉRGIO",    "ANDRÉ",  "FÁBIO", "CÁSSIO",
                                       "MÁRCIO", "VINÍCIUS", "CAETANO", "GILBERTO",  "TOMÁS",  "OTÁVIO"};
const char* const nomesFemininos[] = {"MARIA",   "ANA",       "FRANCISCA", "ÂNGELA", "LÚCIA",     "MÁRCIA",  "FÁTIMA",
                                      "BEATRIZ", "CONCEIÇÃO", "LETÍCIA",   "ELIS",   "GAL",       "BETÂNIA", "CÉLIA",
                                      "MÔNICA",  "JÚLIA",     "INÊS",      "SIMONE", "ROSÂNGELA", "VITÓRIA"};
const char* const sobrenomes[] = {"SILVA",    "SANTOS",    "OLIVEIRA", "SOUZA",   "RODRIGUES",   "FERREIRA", "ALVES",
                                  "PEREIRA",  "LIMA",      "GOMES",    "COSTA",   "RIBEIRO",     "MARTINS",  "CARVALHO",
                                  "ARAÚJO",   "MELO",      "BARBOSA",  "D'ÁVILA", "CONCEIÇÃO",   "MONTEIRO", "BRAGANÇA",
                                  "ASSUNÇÃO", "GONÇALVES", "PÁDUA",    "LEMOS",   "VASCONCELOS", "AZEVEDO",  "FALCÃO"};
const char* const apelidos[] = {"MESTRE", "DONA",  "SEU",     "MC",    "DJ",     "ZÉ",     "TIA",
                                "BATUTA", "SABIÁ", "CANÁRIO", "PRETO", "GAÚCHO", "BAIANO", "MINEIRO"};
const char* const empresasNacionais[] = {"ESTÚDIO", "GRAVADORA", "EDIÇÕES",    "SELO",    "PRODUÇÕES",
                                         "DISCOS",  "MÚSICA",    "FONOGRAMAS", "EDITORA", "ACÚSTICA"};
const char* const empresasEstrangeiras[] = {"NORTHERN", "BLUE NOTE", "ATLANTIC", "SUNSET", "HARBOUR",
                                            "SILVER",   "RED ROCK",  "GOLDEN",   "LISBOA", "BUENOS AIRES"};
const char* const palavrasTitulo[] = {"CORAÇÃO", "SAUDADE",   "LUAR",   "SERTÃO",  "MAR",        "CANÇÃO",   "ESTRELA",
                                      "MANHÃ",   "CAMINHO",   "PAIXÃO", "SAMBA",   "VIOLÃO",     "CHÃO",     "SOL",
                                      "VENTO",   "AMANHECER", "MORENA", "JANGADA", "FEIRA",      "SÃO JOÃO", "ILUSÃO",
                                      "ROSA",    "SEGREDO",   "PRAÇA",  "RIO",     "ASA BRANCA", "LAMENTO",  "ALEGRIA"};
const char* const ligacoesTitulo[] = {"DO", "DA", "DE", "NO", "NA", "E", "SEM", "PARA"};
const char* const ruas[] = {"RUA DAS FLORES",      "AVENIDA PAULISTA", "RUA DO CATETE",
                            "RUA AUGUSTA",         "AVENIDA BRASIL",   "RUA DA CONSOLAÇÃO",
                            "TRAVESSA DO OUVIDOR", "RUA SÃO BENTO",    "AVENIDA ATLÂNTICA"};
const char* const bairros[] = {"CENTRO", "LAPA", "PINHEIROS", "BOTAFOGO", "SAVASSI", "PELOURINHO", "BOA VIAGEM"};
const char* const cidades[] = {"SÃO PAULO",    "RIO DE JANEIRO", "BELO HORIZONTE", "SALVADOR",  "RECIFE",
                               "PORTO ALEGRE", "CURITIBA",       "BELÉM",          "FORTALEZA", "GOIÂNIA"};
const char* const ferramentasIa[] = {"SUNO", "UDIO", "CHATGPT", "MUSICLM", "STABLE AUDIO"};
const char* const profissoes[] = {"MÚSICO", "CANTOR", "COMPOSITOR", "PROFESSOR", "ARRANJADOR", "PRODUTOR"};

// Decodes the literal explicitly as UTF-8, which is how the accented list entries are written.
QString u8(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The draws, written out so a seed gives the same registry on every platform.
class Sorteio
{
public:
    // The seed alone fixes the sequence, because std::mt19937 produces the same numbers for a seed
    // on every conforming library while the std distributions do not. entre therefore maps the raw
    // output itself: entre(1, 6) reduces modulo 6 and adds 1. chance(pct) compares a draw of 0 to
    // 99 with pct, so chance(0) is never true and chance(100) always is.
    explicit Sorteio(quint32 semente) : m_gerador(semente) {}
    // A whole number from `de` to `ate`, both included.
    int entre(int de, int ate) { return de + int(m_gerador() % quint32(ate - de + 1)); }
    // True `pct` times in a hundred.
    bool chance(int pct) { return entre(0, 99) < pct; }
    // Picks one entry of a fixed array by a uniform index and decodes it through u8. N comes from
    // the array type.
    template <std::size_t N> QString de(const char* const (&lista)[N]) { return u8(lista[entre(0, int(N) - 1)]); }
    // Returns a reference into the vector, valid only while the vector is unchanged. The vector
    // must not be empty.
    template <typename T> const T& de(const std::vector<T>& lista) { return lista.at(entre(0, int(lista.size()) - 1)); }
    // Returns a day from de to ate, both included, and ate must not precede de. For example,
    // 2024-01-01 to 2024-01-03 adds 0, 1 or 2 days.
    QDate data(const QDate& de, const QDate& ate) { return de.addDays(entre(0, int(de.daysTo(ate)))); }

private:
    // This is the only generator state, and each draw advances it. Inserting, removing or
    // reordering one draw anywhere shifts every later value for the same seed.
    std::mt19937 m_gerador;
};

// Check digits by the program's own validation: the first pair it accepts.
QString completaDigitos(const QString& base, bool (*valida)(const QString&), const QString& documento)
{
    // Tries the suffixes 00 to 99 in order and keeps the first one the validator accepts; base
    // 123456789 is tried as 12345678900, then 12345678901, and so on. If no suffix passes, a
    // DatabaseError names the document and the base.
    for (int d = 0; d < 100; ++d) {
        const QString numero = base + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (valida(numero))
            return numero;
    }
    throw DatabaseError(QStringLiteral("%1 sem dígito verificador: %2").arg(documento, base));
}

// Nine digits plus the two check digits make an eleven-digit CPF.
QString completaCpf(const QString& nove)
{
    return completaDigitos(nove, ValidaCPF, QStringLiteral("CPF"));
}

// Twelve characters (an eight-character root and a four-character branch) plus two check digits.
QString completaCnpj(const QString& doze)
{
    return completaDigitos(doze, ValidaCNPJ, QStringLiteral("CNPJ"));
}

// When alfanumerico is set, root positions 1, 4 and 7 (i % 3 == 1) take a letter A to Z and the
// others a digit, as in 1A23B45C. The branch is always 0001.
QString cnpjDemonstracao(Sorteio& s, bool alfanumerico)
{
    QString raiz;
    for (int i = 0; i < 8; ++i)
        raiz += alfanumerico && i % 3 == 1 ? QChar(u'A' + s.entre(0, 25)) : QChar(u'0' + s.entre(0, 9));
    return completaCnpj(raiz + QStringLiteral("0001"));
}

// The first digit is 1 to 9, never 0; the other eight are 0 to 9.
QString cpfDemonstracao(Sorteio& s)
{
    QString nove;
    for (int i = 0; i < 9; ++i)
        nove += QChar(u'0' + s.entre(i == 0 ? 1 : 0, 9));
    return completaCpf(nove);
}

// A category row in the form the share calculation needs: its id, its code and its pct_max.
struct CategoriaReferencia
{
    int id = 0;
    QString codigo;
    double pctMax = 0;
};

// participa copies the group's ind_part_calc_musico_acomp flag (true for 'S'), so every instrument
// of one group carries the same value.
struct Instrumento
{
    int id = 0;
    int grupo = 0;
    bool participa = false;
};

// The reference rows the registry draws on, read once.
struct Referencias
{
    // Codes are trimmed in SQL and uppercased in the loop below. When two live rows share a code,
    // the one with the lowest id is kept, because rows arrive ordered by id and later duplicates
    // are skipped.
    QHash<QString, CategoriaReferencia> categorias; // by trimmed code
    std::vector<int> generos;
    std::vector<int> midias;
    std::vector<int> pacotes;
    std::vector<int> arranjos;
    std::vector<int> agregadoras;
    std::vector<int> ufs;
    std::vector<int> tiposColetivo;
    std::vector<int> elementosObra;
    std::vector<int> elementosFonograma;
    std::vector<int> signatarios;    // foreign countries of the Rome Convention
    std::vector<int> naoSignatarios; // foreign countries outside it
    int brasil = 0;
    // Holds the first arrangement flagged ind_complemento = 'S', or 0 when there is none; arranjos
    // holds only the others.
    int arranjoComComplemento = 0;
    std::vector<Instrumento> instrumentos;
    // Instruments grouped by group id in ascending order. gruposParticipantes lists the groups
    // whose flag is set.
    std::map<int, std::vector<Instrumento>> porGrupo;
    std::vector<int> gruposParticipantes;
};

// Collects the first column of every row as an int, in the query's order.
std::vector<int> inteiros(const QSqlDatabase& db, const QString& sql)
{
    std::vector<int> lista;
    QSqlQuery q = Sql::run(db, sql);
    while (q.next())
        lista.push_back(q.value(0).toInt());
    return lista;
}

// Reads every reference once, before any generation. It throws DatabaseError when a needed
// category or table is missing, so nothing is generated on an incomplete database.
Referencias leReferencias(const QSqlDatabase& db)
{
    Referencias r;
    QSqlQuery q = Sql::run(db, QStringLiteral("SELECT id_categoria, trim(cod_categoria), pct_max FROM ISRC_categoria_tb"
                                              " WHERE is_deleted = 0 ORDER BY id_categoria"));
    while (q.next()) {
        const CategoriaReferencia c{q.value(0).toInt(), q.value(1).toString().toUpper(), q.value(2).toDouble()};
        if (!r.categorias.contains(c.codigo))
            r.categorias.insert(c.codigo, c);
    }
    r.generos = inteiros(db, QStringLiteral("SELECT id_genero FROM ISRC_genero_tb WHERE is_deleted = 0 ORDER BY 1"));
    r.midias = inteiros(db, QStringLiteral("SELECT id_tipo_midia FROM ISRC_tipo_midia_tb WHERE is_deleted = 0"
                                           " ORDER BY 1"));
    r.pacotes = inteiros(db, QStringLiteral("SELECT id_pacote FROM ISRC_pacote_tb WHERE is_deleted = 0 ORDER BY 1"));
    r.arranjos = inteiros(db, QStringLiteral("SELECT cod_arranjo FROM ISRC_arranjo_tb WHERE is_deleted = 0"
                                             " AND ind_complemento <> 'S' ORDER BY 1"));
    const std::vector<int> comComplemento =
        inteiros(db, QStringLiteral("SELECT cod_arranjo FROM ISRC_arranjo_tb WHERE is_deleted = 0"
                                    " AND ind_complemento = 'S' ORDER BY 1"));
    r.arranjoComComplemento = comComplemento.empty() ? 0 : comComplemento.front();
    // Aggregators that may assign codes to national and foreign phonograms alike.
    r.agregadoras = inteiros(db, QStringLiteral("SELECT cod_agregadora FROM ISRC_agregadora_tb"
                                                " WHERE ind_situacao = 'A' AND ind_nacionalidade = 'A' ORDER BY 1"));
    r.ufs = inteiros(db, QStringLiteral("SELECT id_uf FROM ISRC_uf_tb WHERE is_deleted = 0 ORDER BY 1"));
    r.tiposColetivo =
        inteiros(db, QStringLiteral("SELECT ID_COLETIVO_TIPO FROM COLETIVO_TIPO WHERE is_deleted = 0 ORDER BY 1"));
    r.elementosObra =
        inteiros(db, QStringLiteral("SELECT id_elemento FROM ISRC_elemento_tb WHERE ind_uso = 'O' ORDER BY 1"));
    r.elementosFonograma =
        inteiros(db, QStringLiteral("SELECT id_elemento FROM ISRC_elemento_tb WHERE ind_uso = 'F' ORDER BY 1"));
    // The Brazil country id; it stays 0 when no live row has sigla BR, and the check below rejects
    // that.
    r.brasil = Sql::value(db, QStringLiteral("SELECT id_pais FROM ISRC_pais_tb WHERE sigla = 'BR' AND is_deleted = 0"))
                   .toInt();
    r.signatarios = inteiros(db, QStringLiteral("SELECT id_pais FROM ISRC_pais_tb WHERE is_deleted = 0"
                                                " AND sigla <> 'BR' AND is_convroma <> 0 ORDER BY 1"));
    r.naoSignatarios = inteiros(db, QStringLiteral("SELECT id_pais FROM ISRC_pais_tb WHERE is_deleted = 0"
                                                   " AND sigla <> 'BR' AND is_convroma = 0 ORDER BY 1"));
    q = Sql::run(db,
                 QStringLiteral("SELECT I.id_instrumento, I.id_grupo_instrumento, G.ind_part_calc_musico_acomp"
                                "  FROM ISRC_instrumento_tb I"
                                "  JOIN ISRC_grupo_instrumento_tb G ON G.id_grupo_instrumento = I.id_grupo_instrumento"
                                " WHERE I.is_deleted = 0 AND G.is_deleted = 0 ORDER BY I.id_instrumento"));
    // Rows come ordered by instrument id, so each group's vector is sorted by id too.
    while (q.next()) {
        const Instrumento i{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString() == u"S"};
        r.instrumentos.push_back(i);
        r.porGrupo[i.grupo].push_back(i);
    }
    // Testing only the front instrument is enough, because participa is a property of the group
    // and all its instruments share it.
    for (const auto& [grupo, lista] : r.porGrupo)
        if (lista.front().participa)
            r.gruposParticipantes.push_back(grupo);

    // Builds the error without throwing it, so each check below can throw it with its own wording.
    const auto falta = [](const QString& oque) {
        return DatabaseError(QStringLiteral("O banco não tem %1 para o registro de demonstração.").arg(oque));
    };
    // The work categories the generated holders take, beside every phonogram one.
    const QStringList obras = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("CA"), QStringLiteral("V"),
                               QStringLiteral("E")};
    // Every phonogram category from Categoria::todas and the five work categories must exist.
    // Later lookups use categorias.value(code).id, which would give id 0 for a missing code.
    for (const QString& codigo : Categoria::todas() + obras)
        if (!r.categorias.contains(codigo))
            throw falta(QStringLiteral("a categoria %1").arg(codigo));
    // pacotes, arranjos, agregadoras, ufs and tiposColetivo may be empty. Their uses below check
    // for that and skip the feature instead.
    if (r.generos.empty() || r.midias.empty() || r.brasil == 0 || r.signatarios.empty() || r.naoSignatarios.empty() ||
        r.gruposParticipantes.empty() || r.elementosObra.empty() || r.elementosFonograma.empty())
        throw falta(QStringLiteral("as tabelas de referência"));
    return r;
}

// idTitular is what works, collectives and phonograms reference; idPessoa identifies the person
// row.
struct PessoaGerada
{
    int idPessoa = 0;
    int idTitular = 0;
    int idPseudonimo = 0; // the principal one, 0 when none
};

// One generated holder can sit in several pools, such as a person who is both author and musician.
// pessoas counts people and companies together.
struct Pools
{
    std::vector<PessoaGerada> autores;
    std::vector<PessoaGerada> editoras;
    std::vector<PessoaGerada> interpretes;
    std::vector<PessoaGerada> musicos;
    std::vector<PessoaGerada> produtoresNacionais;
    std::vector<PessoaGerada> produtoresEstrangeiros;
    int pessoas = 0;
};

// Shape: one or two first names, one surname, and a second surname 70% of the time.
QString nomeProprio(Sorteio& s, bool feminino)
{
    QString nome = feminino ? s.de(nomesFemininos) : s.de(nomesMasculinos);
    if (s.chance(30))
        nome += u' ' + (feminino ? s.de(nomesFemininos) : s.de(nomesMasculinos));
    nome += u' ' + s.de(sobrenomes);
    if (s.chance(70))
        nome += u' ' + s.de(sobrenomes);
    return nome;
}

// People and companies through the registry's own data modules.
Pools geraPessoas(const QSqlDatabase& db, Sorteio& s, const Referencias& ref, int quantidade)
{
    // TDmDadosPessoa creates the person and holder ids and saves the record. The other modules
    // attach pseudonyms, addresses, phones and contacts to those ids.
    TDmDadosPessoa dmPessoa(db, Versao::codKemoMusico);
    TDmPseudonimo dmPseudonimo(db);
    TDmEndereco dmEndereco(db);
    TDmTelefone dmTelefone(db);
    TDmContato dmContato(db);
    Pools pools;
    for (int i = 0; i < quantidade; ++i) {
        // Every seventh is a company: publishers, national and foreign producers in turn.
        const bool empresa = i % 7 == 6;
        const int tipoEmpresa = (i / 7) % 3;
        // The person is created first, so its ids exist before Grava stores the fields filled in
        // below.
        const TDmDadosPessoa::NovaPessoa nova = dmPessoa.IncluiPessoa();
        GravacaoPessoa g;
        Pessoa& p = g.pessoa;
        p.idPessoa = nova.idPessoa;
        if (empresa) {
            p.tpPessoa = QStringLiteral("J");
            p.tpCpf = 0;
            const bool estrangeira = tipoEmpresa == 2;
            if (estrangeira) {
                // The index i in the legal name keeps company names apart even when the same words
                // are drawn.
                p.nomeRazao = s.de(empresasEstrangeiras) + QStringLiteral(" RECORDS %1 INC").arg(i);
                p.fantasia = s.de(empresasEstrangeiras) + QStringLiteral(" RECORDS");
            } else {
                p.nomeRazao = s.de(empresasNacionais) + u' ' + s.de(sobrenomes) + QStringLiteral(" %1 LTDA").arg(i);
                p.fantasia = s.de(empresasNacionais) + u' ' + s.de(palavrasTitulo);
            }
            // i % 5 == 1 selects the alphanumeric root. The first company, i = 6, gets one, and so
            // does i = 41.
            p.cpfCnpj = cnpjDemonstracao(s, i % 5 == 1);
            // A nine-digit number from 100000000 to 999999999.
            p.inscEstadual = QString::number(100000000 + s.entre(0, 899999999));
            p.isEditora = tipoEmpresa == 0;
            p.isProdutorFono = tipoEmpresa != 0;
            // Only foreign producers are not national. This flag later decides which producer pool
            // a company joins.
            g.isNacional = !estrangeira;
            p.email = QStringLiteral("contato%1@demo.example").arg(i);
        } else {
            const bool feminino = s.chance(50);
            p.tpPessoa = QStringLiteral("F");
            p.tpCpf = 1;
            p.nomeRazao = nomeProprio(s, feminino);
            p.cpfCnpj = cpfDemonstracao(s);
            p.sexo = feminino ? QStringLiteral("F") : QStringLiteral("M");
            p.dtNascimento = s.data(QDate(1940, 1, 1), QDate(2005, 12, 31));
            p.nacionalidade = QStringLiteral("BRASILEIRA");
            p.profissao = s.de(profissoes);
            // Eight digits, from 10000000 to 99999999.
            p.identidade = QString::number(10000000 + s.entre(0, 89999999));
            p.orgaoEmissor = QStringLiteral("SSP");
            // Each has a role by turn, and some a second one.
            p.isAutor = i % 3 == 0 || s.chance(15);
            p.isInterprete = i % 3 == 1 || s.chance(15);
            p.isMusico = i % 3 == 2 || s.chance(15);
            g.isNacional = true;
            if (s.chance(60))
                p.email = QStringLiteral("pessoa%1@demo.example").arg(i);
        }
        if (s.chance(10))
            p.observacao = QStringLiteral("CADASTRO DE DEMONSTRAÇÃO");
        dmPessoa.Grava(g);

        // idPseudonimo stays 0 unless a stage name is added below.
        PessoaGerada gerada{nova.idPessoa, nova.idTitular, 0};
        // Artists often have a stage name; some a second one.
        if (!empresa && (p.isInterprete ? s.chance(60) : s.chance(20))) {
            const QString primeiro = p.nomeRazao.section(u' ', 0, 0);
            const int quantos = s.chance(25) ? 2 : 1;
            for (int k = 0; k < quantos; ++k) {
                // The first stage name is a nickname followed by the first name and is flagged
                // principal. A second, when drawn, is the first name, the initial of a drawn
                // surname and a period. Only the first one's id is kept.
                const QString nome =
                    k == 0 ? s.de(apelidos) + u' ' + primeiro : primeiro + u' ' + s.de(sobrenomes).left(1) + u'.';
                const int id = dmPseudonimo.Incluir(Pseudonimo{0, nova.idTitular, nome, k == 0});
                if (k == 0)
                    gerada.idPseudonimo = id;
            }
        }
        // Companies always get an address and people 70% of the time. The address country is
        // always the Brazil id.
        if (empresa || s.chance(70)) {
            Endereco e;
            e.idPessoa = nova.idPessoa;
            e.endereco = s.de(ruas) + QStringLiteral(", %1").arg(s.entre(1, 3000));
            e.complemento = s.chance(30) ? QStringLiteral("APTO %1").arg(s.entre(11, 1204)) : QString();
            e.bairro = s.de(bairros);
            e.cidade = s.de(cidades);
            // Zero-padded to eight digits, so 1000000 becomes 01000000.
            e.cep = QStringLiteral("%1").arg(s.entre(1000000, 99999999), 8, 10, QLatin1Char('0'));
            e.correspondencia = true;
            if (!ref.ufs.empty())
                e.idUf = s.de(ref.ufs);
            e.idPais = ref.brasil;
            dmEndereco.Incluir(e);
        }
        int idTelefone = 0;
        // Companies always get a phone, so their contact below has one to link to. Company numbers
        // have the form 3NNN-NNNN with type 2; people's have the form 9NNNN-NNNN with type 4.
        if (empresa || s.chance(60)) {
            Telefone t;
            t.idPessoa = nova.idPessoa;
            t.ddi = QStringLiteral("55");
            t.ddd = QString::number(s.entre(11, 99));
            t.telefone = empresa ? QStringLiteral("3%1-%2").arg(s.entre(100, 999)).arg(s.entre(1000, 9999))
                                 : QStringLiteral("9%1-%2").arg(s.entre(1000, 9999)).arg(s.entre(1000, 9999));
            t.tpTelefone = empresa ? QStringLiteral("2") : QStringLiteral("4");
            idTelefone = dmTelefone.Incluir(t);
        }
        // Each company gets one contact with a drawn name, linked to the phone just added when
        // that phone's id is not 0.
        if (empresa) {
            Contato c;
            c.idPessoa = nova.idPessoa;
            c.nome = nomeProprio(s, s.chance(50));
            c.email = QStringLiteral("atendimento%1@demo.example").arg(i);
            c.observacao = QStringLiteral("RESPONSÁVEL PELOS DIREITOS\nATENDE DE SEGUNDA A SEXTA");
            if (idTelefone != 0)
                c.idTelefone = idTelefone;
            dmContato.Incluir(c);
        }

        // Pools follow the role flags set above. Producers are split by isNacional into the
        // national and foreign pools.
        if (p.isAutor)
            pools.autores.push_back(gerada);
        if (p.isEditora)
            pools.editoras.push_back(gerada);
        if (p.isInterprete)
            pools.interpretes.push_back(gerada);
        if (p.isMusico)
            pools.musicos.push_back(gerada);
        if (p.isProdutorFono)
            (g.isNacional ? pools.produtoresNacionais : pools.produtoresEstrangeiros).push_back(gerada);
    }
    pools.pessoas = quantidade;
    return pools;
}

struct ColetivoGerado
{
    int idColetivo = 0;
    // Holds distinct holder ids, in the order they were drawn.
    std::vector<int> membros; // holder ids
};

std::vector<ColetivoGerado> geraColetivos(const QSqlDatabase& db, Sorteio& s, const Referencias& ref,
                                          const Pools& pools, int quantidade)
{
    TDmColetivo dm(db);
    std::vector<ColetivoGerado> coletivos;
    static const char* const tipos[] = {"BANDA", "GRUPO", "CONJUNTO", "TRIO", "ORQUESTRA", "BLOCO"};
    for (int i = 0; i < quantidade; ++i) {
        Coletivo c;
        c.nome = s.de(tipos) + u' ' + s.de(palavrasTitulo) + u' ' + s.de(ligacoesTitulo) + u' ' + s.de(palavrasTitulo);
        // The trailing number i + 1 makes each collective's pseudonym different from the others.
        c.pseudonimo = s.de(palavrasTitulo) + u' ' + QString::number(i + 1);
        c.sigla = QStringLiteral("BR");
        if (!ref.tiposColetivo.empty())
            c.idColetivoTipo = s.de(ref.tiposColetivo);
        ColetivoGerado gerado;
        gerado.idColetivo = dm.Incluir(c);
        QSet<int> vistos;
        // Two to five members, capped by the size of the performer pool; an empty pool gives none.
        const int membros = std::min<int>(s.entre(2, 5), int(pools.interpretes.size()));
        // Draws until enough distinct holders are found; a repeated holder is skipped and not
        // counted.
        while (int(gerado.membros.size()) < membros) {
            const int titular = s.de(pools.interpretes).idTitular;
            if (vistos.contains(titular))
                continue;
            vistos.insert(titular);
            gerado.membros.push_back(titular);
            // Each member joins on a date from 1970 to 2020 and has a null leaving date.
            dm.IncluirTitular(
                MembroColetivo{0, gerado.idColetivo, titular, s.data(QDate(1970, 1, 1), QDate(2020, 12, 31)), QDate()});
        }
        coletivos.push_back(std::move(gerado));
    }
    return coletivos;
}

// Returns either one word or WORD LINK WORD, the longer form 70% of the time.
QString titulo(Sorteio& s)
{
    QString t = s.de(palavrasTitulo);
    if (s.chance(70))
        t += u' ' + s.de(ligacoesTitulo) + u' ' + s.de(palavrasTitulo);
    return t;
}

// Builds a three-line request: a melody or an arrangement in the style of a drawn word, the theme
// in lower case, and a tempo of 60 to 160 bpm with one of two keys.
QString prompt(Sorteio& s, const QString& tema)
{
    return QStringLiteral("Crie %1 no estilo de %2.\nTema: %3.\nAndamento: %4 bpm; tonalidade de %5.")
        .arg(s.chance(50) ? QStringLiteral("uma melodia") : QStringLiteral("um arranjo"),
             s.de(palavrasTitulo).toLower(), tema.toLower())
        .arg(s.entre(60, 160))
        .arg(s.chance(50) ? QStringLiteral("dó maior") : QStringLiteral("lá menor"));
}

// Authorship shares in hundredths of a percent: a publisher takes a quarter,
// the authors split the rest, and the total is at most 100.
std::vector<int> centesimos(Sorteio& s, int partes, int total)
{
    // Starts with an equal split and gives the remainder to the last part, so 3 parts of 10000
    // give 3333, 3333, 3334. With more than one part, 40% of the time up to min(first / 2, a draw
    // of 1 to 1000) moves from the first part to the last; a move of 400 gives 2933, 3333, 3734,
    // and the total never changes.
    std::vector<int> pcts(partes, total / partes);
    pcts.back() += total - (total / partes) * partes;
    if (partes > 1 && s.chance(40)) {
        const int troca = std::min(pcts.front() / 2, s.entre(1, 1000));
        pcts.front() -= troca;
        pcts.back() += troca;
    }
    return pcts;
}

struct Obras
{
    // instrumental[k] belongs to obras[k]; the phonograms rely on this pairing to copy the flag.
    std::vector<int> obras;
    std::vector<bool> instrumental;
    std::vector<int> poutporrits;
};

Obras geraObras(TDmEscritaDemo& escrita, Sorteio& s, const Referencias& ref, const Pools& pools, int quantidade,
                int medleys)
{
    Obras obras;
    for (int i = 0; i < quantidade; ++i) {
        TDmEscritaDemo::Obra o;
        o.titulo = titulo(s);
        if (s.chance(10))
            o.subtitulo = QStringLiteral("AO VIVO");
        o.idGenero = s.de(ref.generos);
        // 85% of works are national and 5% instrumental.
        o.nacional = s.chance(85);
        o.instrumental = s.chance(5);
        // A few declare generative-AI use (the first one always, so small registries have one).
        const bool ia = i == 1 || s.chance(3);
        // "P" 60% of the time, otherwise "T".
        if (ia)
            o.tipIag = s.chance(60) ? QStringLiteral("P") : QStringLiteral("T");
        const int id = escrita.incluiObra(o);
        obras.obras.push_back(id);
        obras.instrumental.push_back(o.instrumental);
        if (ia) {
            // Takes the first one or two elements of elementosObra in id order, not random ones.
            // Each gets a drawn tool and a prompt built on the title.
            const int elementos = std::min<int>(s.entre(1, 2), int(ref.elementosObra.size()));
            for (int k = 0; k < elementos; ++k)
                escrita.incluiObraElemento(id, ref.elementosObra.at(k), s.de(ferramentasIa), prompt(s, o.titulo));
        }

        // Authors: an author-composer alone, a lyricist and a composer, or a version writer too.
        std::vector<std::pair<const PessoaGerada*, QString>> titulares;
        QSet<int> vistos;
        // Makes up to 20 draws for an author not yet on this work and returns nullptr when all of
        // them repeat. Null entries are dropped below.
        const auto sorteiaAutor = [&]() -> const PessoaGerada* {
            for (int tentativa = 0; tentativa < 20; ++tentativa) {
                const PessoaGerada& p = s.de(pools.autores);
                if (!vistos.contains(p.idTitular)) {
                    vistos.insert(p.idTitular);
                    return &p;
                }
            }
            return nullptr;
        };
        // forma 0 to 4 (50%): one author-composer, with a 30% chance of a second. 5 to 8 (40%): a
        // lyricist A and a composer C. 9 (10%): an author-composer CA and a version writer V.
        const int forma = s.entre(0, 9);
        if (forma < 5) {
            titulares.push_back({sorteiaAutor(), QStringLiteral("CA")});
            if (s.chance(30))
                titulares.push_back({sorteiaAutor(), QStringLiteral("CA")});
        } else if (forma < 9) {
            titulares.push_back({sorteiaAutor(), QStringLiteral("A")});
            titulares.push_back({sorteiaAutor(), QStringLiteral("C")});
        } else {
            titulares.push_back({sorteiaAutor(), QStringLiteral("CA")});
            titulares.push_back({sorteiaAutor(), QStringLiteral("V")});
        }
        titulares.erase(std::remove_if(titulares.begin(), titulares.end(), [](const auto& t) { return !t.first; }),
                        titulares.end());
        const bool editora = !pools.editoras.empty() && s.chance(40);
        // Most works are fully registered; some leave part of the rights out.
        const int total = s.chance(85) ? 10000 : s.entre(50, 99) * 100;
        // With total 10000 and a publisher, the publisher gets 2500 and the authors split 7500
        // through centesimos.
        const int parteEditora = editora ? total / 4 : 0;
        const std::vector<int> pcts = centesimos(s, int(titulares.size()), total - parteEditora);
        // Shares are stored in percent as pcts[k] / 100.0, so 3334 becomes 33.34.
        for (std::size_t k = 0; k < titulares.size(); ++k)
            escrita.incluiObraTitular(id, titulares[k].first->idTitular, ref.categorias.value(titulares[k].second).id,
                                      titulares[k].first->idPseudonimo, pcts[k] / 100.0);
        // The publisher row uses category E and has no pseudonym.
        if (editora)
            escrita.incluiObraTitular(id, s.de(pools.editoras).idTitular, ref.categorias.value(QStringLiteral("E")).id,
                                      0, parteEditora / 100.0);
    }
    for (int i = 0; i < medleys; ++i) {
        const int id = escrita.incluiPoutporrit(QStringLiteral("POUT-POURRI ") + titulo(s));
        obras.poutporrits.push_back(id);
        QSet<int> vistos;
        // Two to four distinct works, capped by how many works exist; the loop redraws repeated
        // works.
        const int quantas = std::min<int>(s.entre(2, 4), int(obras.obras.size()));
        while (vistos.size() < quantas) {
            const int obra = s.de(obras.obras);
            if (vistos.contains(obra))
                continue;
            vistos.insert(obra);
            escrita.incluiPoutporritObra(id, obra);
        }
    }
    return obras;
}

// The three national kinds differ in who holds the producer role. Estrangeira and Simultanea
// phonograms originate abroad.
enum class Tipo { NacionalPropria, NacionalTerceiros, NacionalLicenciante, Estrangeira, Simultanea };

Tipo sorteiaTipo(Sorteio& s, int indice)
{
    // The first ones show every kind, so even a small registry has them all.
    static const Tipo primeiros[] = {Tipo::NacionalPropria, Tipo::Estrangeira, Tipo::NacionalTerceiros,
                                     Tipo::Simultanea, Tipo::NacionalLicenciante};
    // Indices 0 to 4 return the fixed list without drawing. After that: 62% own national, 10%
    // third-party national, 5% with a licensor, 18% foreign, 5% simultaneous.
    if (indice < 5)
        return primeiros[indice];
    const int r = s.entre(0, 99);
    return r < 62   ? Tipo::NacionalPropria
           : r < 72 ? Tipo::NacionalTerceiros
           : r < 77 ? Tipo::NacionalLicenciante
           : r < 95 ? Tipo::Estrangeira
                    : Tipo::Simultanea;
}

// The holder row plus the instruments to record for it once the row is saved.
struct LinhaGerada
{
    TDmEscritaDemo::FonogramaTitular linha;
    std::vector<Instrumento> instrumentos;
};

// Phonograms with their holders; the shares by the program's own calculation.
int geraFonogramas(const QSqlDatabase& db, TDmEscritaDemo& escrita, Sorteio& s, const Referencias& ref,
                   const Pools& pools, const std::vector<ColetivoGerado>& coletivos, const Obras& obras, int quantidade,
                   const QDate& hoje)
{
    // Reads the first parameter row by id and keeps the query positioned on it. If there is no
    // row, it throws.
    const QSqlQuery parametro = [&] {
        QSqlQuery q = Sql::run(db, QStringLiteral("SELECT sgl_radical_IFPI, sgl_IFPI, ano_base FROM ISRC_parametro_tb"
                                                  " ORDER BY id_parametro LIMIT 1"));
        if (!q.next())
            throw DatabaseError(QStringLiteral("Os parâmetros do produtor fonográfico não estão cadastrados."));
        return q;
    }();
    const QString pais = parametro.value(0).toString();
    const QString registrante = parametro.value(1).toString();
    const int anoBase = parametro.value(2).toInt();

    // The first code as the phonogram window issues it; the rest follow it,
    // and the counter ends where issuing them one by one leaves it.
    TDmDadosFonograma dmFonograma(db);
    // Asks the phonogram module for the next code. An empty code throws, with the exhaustion
    // message when the module reports the range used up.
    const TDmDadosFonograma::ProximoIsrc primeiro = dmFonograma.RetornaISRC(1);
    if (primeiro.codigo.isEmpty())
        throw DatabaseError(primeiro.esgotado ? TDmDadosFonograma::mensagemIsrcEsgotado(primeiro.anoBase)
                                              : QStringLiteral("Não foi possível gerar o código ISRC."));
    const qint64 designacao0 = Isrc::parse(primeiro.codigo)->designacao().toLongLong();
    // If designacao0 is 5 below maiorDesignacao, only 6 codes remain, so a request for 10 throws
    // before any phonogram is written.
    if (designacao0 + quantidade - 1 > Isrc::maiorDesignacao)
        throw DatabaseError(TDmDadosFonograma::mensagemIsrcEsgotado(anoBase));

    TDmParametro dmParametro(db);
    TDmDadosPessoa dmPessoa(db, Versao::codKemoMusico);
    // The parameters' producer takes the producer, licensee and fallback roles below; it must
    // exist as a holder.
    const std::optional<Titular> produtor = dmPessoa.MostraTitular(dmParametro.RetornaIdProdutor());
    if (!produtor)
        throw DatabaseError(QStringLiteral("O produtor fonográfico dos parâmetros não é um titular."));
    // The default musician is created when missing, so the NaoDefinido row below has a holder to
    // point to.
    if (!dmPessoa.ExisteMusicoPadrao())
        dmPessoa.IncluiMusicoPadrao();
    const int musicoPadrao = dmPessoa.RetornaMusicoPadrao(Versao::codKemoMusico);

    const QDate inicioAno(anoBase, 1, 1);
    // Keeps the issue-date range valid when today falls before 1 January of the base year: both
    // ends are then that day.
    const QDate ultimaEmissao = std::max(inicioAno, hoje);
    int linhasGravadas = 0;
    for (int i = 0; i < quantidade; ++i) {
        const Tipo tipo = sorteiaTipo(s, i);
        const bool nacional =
            tipo == Tipo::NacionalPropria || tipo == Tipo::NacionalTerceiros || tipo == Tipo::NacionalLicenciante;
        TDmEscritaDemo::Fonograma f;
        // Codes are consecutive: phonogram i gets designation designacao0 + i.
        f.codIsrc = Isrc::monta(pais, registrante, anoBase, designacao0 + i);
        f.nacional = nacional;
        f.gravacaoPropria = tipo == Tipo::NacionalPropria || tipo == Tipo::NacionalLicenciante;
        f.publicacaoSimultanea = tipo == Tipo::Simultanea;
        f.idPaisPublicacao = ref.brasil;
        // National phonograms originate in Brazil, simultaneous ones in a non-signatory country
        // and foreign ones in a signatory country. The publication country is always Brazil.
        f.idPaisOrigem = nacional                   ? ref.brasil
                         : tipo == Tipo::Simultanea ? s.de(ref.naoSignatarios)
                                                    : s.de(ref.signatarios);
        // The third phonogram (i == 2) always gets a medley when any exist; the others 5% of the
        // time.
        if (!obras.poutporrits.empty() && (i == 2 || s.chance(5))) {
            f.idPoutporrit = s.de(obras.poutporrits);
        } else {
            // The same index k reads the work and its instrumental flag from the parallel vectors.
            const int k = s.entre(0, int(obras.obras.size()) - 1);
            f.idObra = obras.obras.at(k);
            f.instrumental = obras.instrumental.at(k);
        }
        f.idGenero = s.de(ref.generos);
        // 0 to 3 gives a library phonogram with a package, 4 to 7 a soundtrack with an
        // arrangement, 8 to 11 type 2, and the rest type 1. When packages are missing, a draw of 0
        // to 3 falls to the soundtrack branch; if arrangements are missing too, it becomes type 2.
        const int classificacao = s.entre(0, 99);
        if (classificacao < 4 && !ref.pacotes.empty()) {
            f.idTipoFonograma = Classificacao::Biblioteca;
            f.idPacote = s.de(ref.pacotes);
        } else if (classificacao < 8 && !ref.arranjos.empty()) {
            f.idTipoFonograma = Classificacao::Trilha;
            if (ref.arranjoComComplemento != 0 && s.chance(25)) {
                f.codArranjo = ref.arranjoComComplemento;
                f.complementoArranjo = QStringLiteral("ABERTURA DE NOVELA");
            } else {
                f.codArranjo = s.de(ref.arranjos);
            }
        } else {
            f.idTipoFonograma = classificacao < 12 ? 2 : 1;
        }
        f.idTipoMidia = s.de(ref.midias);
        f.minutos = s.entre(1, 7);
        f.segundos = s.entre(0, 59);
        // Recording falls between 1965 and 30 days before today, and release between recording and
        // today, so release never precedes recording.
        f.gravacao = s.data(QDate(1965, 1, 1), hoje.addDays(-30));
        f.lancamento = s.data(f.gravacao, hoje);
        f.emissao = s.data(inicioAno, ultimaEmissao);
        // Catalog numbers count from DEMO-00001, padded to five digits.
        f.numCatalogo = QStringLiteral("DEMO-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        if (s.chance(10))
            f.obs = QStringLiteral("FONOGRAMA DE DEMONSTRAÇÃO");
        // Only phonograms not recorded by the registrant take an aggregator. Index 2 is
        // NacionalTerceiros, so the third phonogram always has one when the table has any.
        if (!ref.agregadoras.empty() && !f.gravacaoPropria && (i == 2 || s.chance(20)))
            f.codAgregadora = s.de(ref.agregadoras);
        // The first phonogram always declares generative-AI use; later ones do 3% of the time.
        const bool ia = i == 0 || s.chance(3);
        if (ia)
            f.tipIag = s.chance(50) ? QStringLiteral("P") : QStringLiteral("T");
        const int idFonograma = escrita.incluiFonograma(f);
        if (ia) {
            // Takes the first one to three elements in id order.
            const int elementos = std::min<int>(s.entre(1, 3), int(ref.elementosFonograma.size()));
            for (int k = 0; k < elementos; ++k)
                escrita.incluiFonogramaElemento(idFonograma, ref.elementosFonograma.at(k), s.de(ferramentasIa),
                                                prompt(s, QStringLiteral("fonograma %1").arg(i + 1)));
        }

        std::vector<LinhaGerada> linhas;
        QSet<QString> usados; // holder and category pairs already on the phonogram
        // Adds a row unless this holder already has this category on the phonogram; the key
        // "57/<code>" blocks a second row for holder 57 with that code, and a duplicate returns
        // nullptr. Only accepted rows take an id from escrita.proximo. The returned pointer points
        // into linhas and is valid only until the next call, since push_back may reallocate the
        // vector.
        const auto adiciona = [&](const PessoaGerada& p, const QString& codigo, int idColetivo) -> LinhaGerada* {
            const QString chave = QStringLiteral("%1/%2").arg(p.idTitular).arg(codigo);
            if (usados.contains(chave))
                return nullptr;
            usados.insert(chave);
            LinhaGerada l;
            l.linha.idFonogramaTitular = escrita.proximo(QStringLiteral("id_fonograma_titular"));
            l.linha.idFonograma = idFonograma;
            l.linha.idTitular = p.idTitular;
            l.linha.idCategoria = ref.categorias.value(codigo).id;
            l.linha.idPseudonimo = p.idPseudonimo;
            l.linha.idColetivo = idColetivo;
            linhas.push_back(l);
            return &linhas.back();
        };
        // The parameters' producer as a holder with no pseudonym.
        const PessoaGerada proprio{produtor->idPessoa, produtor->idTitular, 0};
        switch (tipo) {
        case Tipo::NacionalPropria:
            adiciona(proprio, Categoria::ProdutorFonografico, 0);
            break;
        case Tipo::NacionalTerceiros:
            // Falls back to the parameters' producer when no national producer company was
            // generated.
            adiciona(pools.produtoresNacionais.empty() ? proprio : s.de(pools.produtoresNacionais),
                     Categoria::ProdutorFonografico, 0);
            break;
        case Tipo::NacionalLicenciante:
            adiciona(proprio, Categoria::ProdutorFonografico, 0);
            if (!pools.produtoresNacionais.empty())
                adiciona(s.de(pools.produtoresNacionais), Categoria::Licenciante, 0);
            break;
        case Tipo::Estrangeira:
        case Tipo::Simultanea:
            // The foreign original producer and the producer of the parameters as licensee.
            if (!pools.produtoresEstrangeiros.empty())
                adiciona(s.de(pools.produtoresEstrangeiros), Categoria::ProdutorFonografico, 0);
            // The licensee row is added even when there is no foreign producer.
            adiciona(proprio, Categoria::Licenciado, 0);
            break;
        }

        // One performer 60% of the time, two 24% and three 16%. adiciona drops repeated draws, so
        // fewer rows may result.
        const int interpretes = s.chance(60) ? 1 : s.chance(60) ? 2 : 3;
        QSet<int> interpretesAqui;
        for (int k = 0; k < interpretes; ++k) {
            const PessoaGerada& p = s.de(pools.interpretes);
            if (adiciona(p, Categoria::Interprete, 0))
                interpretesAqui.insert(p.idTitular);
        }
        // The fourth phonogram (i == 3, a Simultanea) always tries a collective; the others do 25%
        // of the time.
        if (!coletivos.empty() && (i == 3 || s.chance(25))) {
            const ColetivoGerado& c = s.de(coletivos);
            bool algum = false;
            // Members who already perform on their own are skipped. The collective link is written
            // only when at least one member row was added.
            for (int membro : c.membros) {
                if (interpretesAqui.contains(membro))
                    continue;
                // Members as the collective credits them: without a pseudonym of their own.
                if (adiciona(PessoaGerada{0, membro, 0}, Categoria::Interprete, c.idColetivo))
                    algum = true;
            }
            if (algum)
                escrita.incluiFonogramaColetivo(idFonograma, c.idColetivo);
        }

        // National phonograms need a musician; foreign ones have them half the time.
        if (nacional || s.chance(50)) {
            // 8% of national phonograms credit only the default musician, under NaoDefinido.
            if (nacional && s.chance(8)) {
                adiciona(PessoaGerada{0, musicoPadrao, 0}, Categoria::NaoDefinido, 0);
            } else {
                const int musicos = s.entre(1, 4);
                for (int k = 0; k < musicos; ++k) {
                    const int r = s.entre(0, 99);
                    // The first musician is always an accompanist. Later ones are 75% accompanist,
                    // 8% conductor, 8% arranger and 9% choir.
                    const QString& codigo = k == 0 || r < 75 ? Categoria::MusicoAcompanhante
                                            : r < 83         ? Categoria::Regente
                                            : r < 91         ? Categoria::Arranjador
                                                             : Categoria::CoroVoz;
                    LinhaGerada* l = adiciona(s.de(pools.musicos), codigo, 0);
                    // A repeated holder and category yields nullptr, and that draw adds no
                    // instruments.
                    if (!l)
                        continue;
                    // A performer plays one to five instruments, the first of a group that
                    // counts for the share; conductors, arrangers and choir up to two.
                    const bool executante = codigo == Categoria::MusicoAcompanhante;
                    const int quantos = executante ? s.entre(1, 5) : s.entre(0, 2);
                    QSet<int> tocados;
                    for (int n = 0; n < quantos; ++n) {
                        // An accompanist's first instrument comes from a participating group.
                        // Other instruments come from group 3 25% of the time when that group
                        // exists, otherwise from all instruments. Repeats are skipped, so fewer
                        // instruments than drawn may remain.
                        const Instrumento& ins = n == 0 && executante
                                                     ? s.de(ref.porGrupo.at(s.de(ref.gruposParticipantes)))
                                                 : s.chance(25) && ref.porGrupo.count(3) ? s.de(ref.porGrupo.at(3))
                                                                                         : s.de(ref.instrumentos);
                        if (tocados.contains(ins.id))
                            continue;
                        tocados.insert(ins.id);
                        l->instrumentos.push_back(ins);
                    }
                }
            }
        }

        // Builds the calculation input from the rows. Category code and pct_max come from a scan
        // of the categories by id, and pctNulo leaves every share to the calculation.
        std::vector<LinhaTitular> calculo;
        calculo.reserve(linhas.size());
        for (const LinhaGerada& l : linhas) {
            LinhaTitular t;
            t.idFonogramaTitular = l.linha.idFonogramaTitular;
            t.idTitular = l.linha.idTitular;
            t.idCategoria = l.linha.idCategoria;
            for (const CategoriaReferencia& c : ref.categorias)
                if (c.id == l.linha.idCategoria) {
                    t.codCategoria = c.codigo;
                    t.pctMax = c.pctMax;
                }
            t.idColetivo = l.linha.idColetivo;
            t.pctNulo = true;
            for (const Instrumento& ins : l.instrumentos)
                t.instrumentos.append(InstrumentoTitular{ins.grupo, ins.participa});
            calculo.push_back(std::move(t));
        }
        // CalculoPercentual fills in the shares. A failed category validation throws, which leaves
        // gera before its commit.
        CalculoPercentual percentual(std::move(calculo));
        percentual.CalcularPercentual();
        if (!percentual.ValidarCategorias().ok())
            throw DatabaseError(QStringLiteral("As participações do fonograma %1 não fecharam.").arg(f.codIsrc));
        // Shares are matched back by row id, because the calculation's own row list is read rather
        // than the generated rows.
        QHash<qint64, double> pcts;
        for (const LinhaTitular& t : percentual.linhas())
            pcts.insert(t.idFonogramaTitular, t.pct);
        // Rows and instruments are written only now, once the shares are known.
        for (LinhaGerada& l : linhas) {
            l.linha.pct = pcts.value(l.linha.idFonogramaTitular);
            escrita.incluiFonogramaTitular(l.linha);
            for (const Instrumento& ins : l.instrumentos)
                escrita.incluiInstrumento(l.linha.idFonogramaTitular, ins.id);
        }
        // The return value counts holder rows, not phonograms.
        linhasGravadas += int(linhas.size());
    }
    // Issuing each code found the one before it taken and moved the counter past it.
    Sql::run(db, QStringLiteral("UPDATE ISRC_parametro_tb SET seq_ISRC = :seq"),
             {{QStringLiteral(":seq"), designacao0 + quantidade - 2}});
    // The update above stores designacao0 + quantidade - 2: with first designation 41 and 10
    // phonograms, codes 41 to 50 are used and seq_ISRC is left at 49.
    return linhasGravadas;
}

} // namespace

ResumoDemonstracao Demonstracao::gera(const QSqlDatabase& db, const OpcoesDemonstracao& opcoes)
{
    // n is at least 1, even when the option is zero or negative.
    const int n = std::max(1, opcoes.fonogramas);
    const QDate hoje = opcoes.hoje.isValid() ? opcoes.hoje : Clock::today();
    Sorteio s(opcoes.semente);
    ResumoDemonstracao resumo;

    // Every write from here to commitOrThrow belongs to one transaction; an exception before that
    // leaves the function without committing.
    Transaction transacao(db);
    const Referencias ref = leReferencias(db);
    // Sizes scale with n: n = 1000 gives 500 people, 50 collectives, 500 works and 20 medleys,
    // while n = 10 gives the minimums of 21, 3, 10 and 2. The order matters, since each step draws
    // from the pools the steps before it filled.
    const Pools pools = geraPessoas(db, s, ref, std::max(21, n / 2));
    const std::vector<ColetivoGerado> coletivos = geraColetivos(db, s, ref, pools, std::max(3, n / 20));
    TDmEscritaDemo escrita(db);
    const Obras obras = geraObras(escrita, s, ref, pools, std::max(10, n / 2), std::max(2, n / 50));
    resumo.titularesFonograma = geraFonogramas(db, escrita, s, ref, pools, coletivos, obras, n, hoje);
    transacao.commitOrThrow();

    // The counts are filled in only after a successful commit.
    resumo.pessoas = pools.pessoas;
    resumo.coletivos = int(coletivos.size());
    resumo.obras = int(obras.obras.size());
    resumo.poutporrits = int(obras.poutporrits.size());
    resumo.fonogramas = n;
    return resumo;
}

bool Demonstracao::criaPasta(const QString& pasta, const QString& arquivoIni, const OpcoesDemonstracao& opcoes,
                             ResumoDemonstracao* resumo, QString* erro)
{
    const auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (pasta.trimmed().isEmpty())
        return falha(QStringLiteral("Informe a pasta dos bancos de dados."));
    // Any existing path, file or folder, is refused.
    if (QFileInfo::exists(pasta))
        return falha(QStringLiteral("Já existe %1; o registro de demonstração é criado numa pasta nova.")
                         .arg(QDir::toNativeSeparators(pasta)));

    // The registry is built whole in a hidden folder beside the new one and
    // takes its name in one rename: a run cut short at any point leaves no
    // folder of that name, never an empty or half-filled registry.
    const QString destino = QDir(pasta).absolutePath();
    // The parent folder must exist so the hidden folder can sit beside the target; the last step
    // is then a rename within that one folder.
    const QString acima = QFileInfo(destino).absolutePath();
    if (!QDir().mkpath(acima))
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(acima)));
    // Qt replaces XXXXXX with random characters, so target demo gives a name like .demo-a1B2c3.
    // The object removes the folder on every early return below.
    QTemporaryDir preparo(QDir(acima).filePath(QStringLiteral(".") + QFileInfo(destino).fileName() +
                                               QStringLiteral("-XXXXXX")));
    if (!preparo.isValid())
        return falha(QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(preparo.errorString()));
    // A configuration inside the new folder is written there with the rest; one elsewhere, after the rename.
    const QString ini = QFileInfo(arquivoIni).absoluteFilePath();
    // With target /dados/demo and ini /dados/demo/conf/a.ini, iniPreparo becomes
    // <hidden>/conf/a.ini. An ini anywhere else gets a placeholder .TUVRA.ini in the hidden
    // folder, which is removed before the rename.
    const bool iniDentro = ini.startsWith(destino + QLatin1Char('/'));
    const QString iniPreparo = iniDentro ? QDir(preparo.path()).filePath(QDir(destino).relativeFilePath(ini))
                                         : QDir(preparo.path()).filePath(QStringLiteral(".TUVRA.ini"));

    // The same date goes to gera below, so the producer's year and every generated date share one
    // today.
    const QDate hoje = opcoes.hoje.isValid() ? opcoes.hoje : Clock::today();
    OpcoesInicializacao init;
    init.pasta = preparo.path();
    init.arquivoIni = iniPreparo;
    // The demo producer's CNPJ gets its check digits from completaCnpj, and its year is hoje's
    // year.
    init.produtor =
        ProdutorInicial{QStringLiteral("GRAVADORA DEMONSTRAÇÃO LTDA"), completaCnpj(QStringLiteral("123456780001")),
                        QStringLiteral("DMO"), QStringLiteral("BR"), QString::number(hoje.year())};
    QString motivo;
    // Initialization creates the database file in the hidden folder; on failure its message
    // becomes the reason returned.
    if (!TDmInicializacao(init).executar(&motivo))
        return falha(motivo);

    const QString conexao = QStringLiteral("Demonstracao");
    const QString arquivo = QDir(preparo.path()).filePath(TDmInicializacao::nomeBanco());
    bool ok = false;
    {
        // ArquivoDeveExistir makes opening fail, rather than create a new file, when
        // initialization left no database.
        QSqlDatabase db = SqliteDatabase::open(conexao, arquivo, SqliteDatabase::Criacao::ArquivoDeveExistir, &motivo);
        if (db.isOpen()) {
            // Only DatabaseError is caught here; its text becomes the failure reason.
            try {
                OpcoesDemonstracao comData = opcoes;
                comData.hoje = hoje;
                const ResumoDemonstracao r = gera(db, comData);
                if (resumo)
                    *resumo = r;
                ok = true;
            } catch (const DatabaseError& e) {
                motivo = e.text();
            }
        }
    }
    // The inner block has ended, so no QSqlDatabase handle is still alive when the named
    // connection is closed; Qt warns when a connection is removed while a handle is in use.
    SqliteDatabase::close(conexao);
    if (!ok)
        return falha(motivo);

    // The folder is written with its trailing separator: the program appends the file names directly.
    const QString valorIni = QDir::toNativeSeparators(destino + QLatin1Char('/'));
    const auto gravaIni = [&](const QString& caminho) {
        return IniFile(caminho).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), valorIni);
    };
    // A temporary folder is private to its owner; the data folder gets the permissions of any new folder.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::chmod(QFile::encodeName(preparo.path()).constData(), 0777 & ~mascara);
    // An ini inside the folder gets DATABASEDIR written now; for an ini outside it, the
    // placeholder is deleted so it does not travel with the folder.
    if (iniDentro ? !gravaIni(iniPreparo) : !QFile::remove(iniPreparo))
        return falha(QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(ini)));
    // After this rename, the registry exists under its final name.
    if (!QDir().rename(preparo.path(), destino))
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(destino)));
    // The folder now lives at destino, and turning off autoremove keeps the QTemporaryDir
    // destructor from touching that path.
    preparo.setAutoRemove(false);
    // An external configuration is written last. If that fails, false is returned while the new
    // folder stays in place.
    if (!iniDentro && (!QDir().mkpath(QFileInfo(ini).absolutePath()) || !gravaIni(ini)))
        return falha(QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(ini)));
    return true;
}
