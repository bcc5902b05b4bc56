/*
 * Converts the cache to one JSON text and back, turning each exception of the JSON layer into an
 * empty optional.
 */
#include "OrreryPromo/PromoCache.h"

#include <exception>

#include "RavuzUzov/Base/Json.h"

namespace OrreryPromo {

namespace Json = RavuzUzov::Json;

std::optional<PromoCache> decodePromoCache(std::string_view text) {
    try {
        const Json::Value root = Json::parse(text);
        const Json::Reader reader(root);
        PromoCache cache;
        // A missing or null tag gives none, but a tag of another kind, such as 7, throws and
        // discards the whole cache.
        cache.etag = reader.getOptional<std::string>("etag");
        cache.apps = reader.get<std::vector<OrreryCore::PromotedApp>>("apps");
        cache.loadedAt = RavuzUzov::Timestamp{reader.get<double>("loadedAt")};
        return cache;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> encodePromoCache(const PromoCache& cache) {
    try {
        // The keys come out sorted, not in the order put: apps, etag, loadedAt.
        return Json::dump(Json::ObjectWriter()
                              .putOptional("etag", cache.etag)
                              .put("apps", cache.apps)
                              .put("loadedAt", cache.loadedAt.secondsSinceReference)
                              .take());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace OrreryPromo
