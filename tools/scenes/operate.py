"""The host's operations in a scene: OperateRoot carries NOperateFunction and keeps
the two offers' templates as inactive children; each accepted operation copies one
beside them. It sits under the scene's controller object, so the scene's roots stay
the scene's own."""

from ui.uikit import node

ROOT = "OperateRoot"


def with_operate_root(parent):
    """parent (a root node) with OperateRoot added to its children."""
    at = f"{parent['name']}/{ROOT}"
    lbr = node("LBR", {"type": "Transform"}, {"type": "FDYScene"}, active=False, tag="FDY")
    rp = node("RP", {"type": "Transform"}, {"type": "FDScene"}, active=False, tag="FD")
    root = node(ROOT, {"type": "Transform"}, {"type": "NOperateFunction", "LBR": f"{at}/LBR", "RP": f"{at}/RP"},
                children=[lbr, rp])
    parent.setdefault("children", []).append(root)
    return parent
