"""Regenerate every SVG under assets/art/ (run: python3 assets/art/tools/gen_all.py)."""
import gen_customers
import gen_goods
import gen_shop

if __name__ == "__main__":
    print(len(gen_goods.main()), "goods,", len(gen_shop.main()), "shop,", len(gen_customers.main()), "customers")
