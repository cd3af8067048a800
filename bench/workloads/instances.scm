(use-modules (oop goops))

(define-class <point> ()
  (x #:accessor px #:init-keyword #:x)
  (y #:accessor py #:init-keyword #:y))

(define (work)
  (let count ((i 0) (sum 0))
    (if (< i 500)
        (let ((p (make <point> #:x i #:y 2)))
          (set! (px p) (+ (px p) (py p)))
          (count (+ i 1) (+ sum (px p))))
        sum)))
